#pragma once
// Team lobbies, their matchmaking groups and leaderboards of the backend service, kept as state
// behind the recording transport (every client of a test may share one): a find answers with a
// lobby of a searched bucket that has room, a join or create adds the requesting device to the
// lobby and its group, scores are kept per leaderboard and user under the "NO_DECREASE" rule.
// Records each request's path, arguments and time-out. Answers are signed with the test secret.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "src/backend/transport/HashUtilities.h"
#include "src/backend/transport/RecordingHttpRequestFactory.h"

namespace team_test {

class FakeTeamService {
 public:
  struct Lobby {
    std::string id;
    std::string bucket;
    int maxPlayers = 0;
    std::vector<std::string> players;
  };
  struct Score {
    int score = 0;
    std::string metadata;
  };
  struct Request {
    std::string path;
    nlohmann::json data;
    std::string device;
    Quorbit::TimeSpan timeout;
  };
  using Scripted = Tessaro::RecordingHttpRequestFactory::Scripted;

  FakeTeamService(std::string host, std::string secret) : host_(std::move(host)), secret_(std::move(secret)) {}

  // Installs the service as the factory's answer.
  void Serve(Tessaro::RecordingHttpRequestFactory& factory) {
    factory.Reply = [this](const Tessaro::RecordingHttpRequestFactory::Recorded& r) { return Answer(r); };
  }

  Scripted Answer(const Tessaro::RecordingHttpRequestFactory::Recorded& r) {
    const std::string path = r.url.rfind(host_, 0) == 0 ? r.url.substr(host_.size()) : r.url;
    const auto envelope = nlohmann::json::parse(r.body, nullptr, false);
    Request request{path, nlohmann::json::object(), "", r.timeout};
    if (envelope.is_object()) {
      request.device = envelope["auth"].value("device", "");
      if (envelope["data"].is_string()) request.data = nlohmann::json::parse(envelope["data"].get<std::string>());
    }
    requests.push_back(request);
    if (offline) {
      Scripted s;
      s.response = Tessaro::HttpResponse(503, std::nullopt, std::string("unavailable"));
      return s;
    }
    const auto& data = request.data;
    if (path == "/matchmaking/find") {
      for (const Lobby& lobby : lobbies)
        for (const auto& bucket : data["buckets"])
          if (bucket == lobby.bucket && static_cast<int>(lobby.players.size()) < lobby.maxPlayers)
            return Ok({{"foundMatch", true}, {"matchID", lobby.id}});
      return Ok({{"foundMatch", false}});
    }
    if (path == "/matchmaking/anon/join") {
      for (Lobby& lobby : lobbies)
        if (lobby.id == data["matchID"]) return Ok(Join(lobby, request.device));
      return Error("ERR_MATCHMAKING_MATCH_DOESNT_EXIST");
    }
    if (path == "/matchmaking/anon/create") {
      lobbies.push_back({"lobby" + std::to_string(lobbies.size() + 1), data["bucket"].get<std::string>(),
                         data["maxPlayers"].get<int>(), {}});
      return Ok(Join(lobbies.back(), request.device));
    }
    if (path == "/matchmaking/group/get") {
      nlohmann::json groups = nlohmann::json::array();
      for (const Lobby& lobby : lobbies)
        for (const auto& id : data["groups"])
          if (id == lobby.id) groups.push_back({{"ID", lobby.id}, {"Players", lobby.players}});
      return Ok({{"groups", groups}});
    }
    if (path == "/leaderboard/anon/set") {
      Score& stored = boards[data["leaderboardID"]][data["userID"]];
      stored.score = std::max(stored.score, data["score"].get<int>());
      stored.metadata = data["metadata"].is_string() ? data["metadata"].get<std::string>() : "";
      return Ok({{"score", {{"userID", data["userID"]}, {"score", stored.score}, {"metadata", stored.metadata}}}});
    }
    if (path == "/leaderboard/anon/scores") {
      nlohmann::json equal = nlohmann::json::array();
      const auto& board = boards[data["leaderboardID"]];
      if (data["userIDs"].is_array())
        for (const auto& id : data["userIDs"])
          if (auto it = board.find(id.get<std::string>()); it != board.end()) {
            nlohmann::json row = {{"userID", it->first}, {"score", it->second.score}};
            row["metadata"] = it->second.metadata.empty() ? nlohmann::json(nullptr) : nlohmann::json(it->second.metadata);
            equal.push_back(row);
          }
      return Ok({{"scores", {{"equal", equal}}}});
    }
    return Error("ERR_TEST_NO_ROUTE");
  }

  // The requests to `path`, oldest first.
  std::vector<Request> To(const std::string& path) const {
    std::vector<Request> found;
    for (const Request& r : requests)
      if (r.path == path) found.push_back(r);
    return found;
  }

  std::vector<Lobby> lobbies;
  // By leaderboard, then user, in the order the rows were first written.
  std::map<std::string, std::map<std::string, Score>> boards;
  std::vector<Request> requests;
  bool offline = false;
  // Frames each answer takes.
  int frames = 1;

 private:
  Scripted Ok(const nlohmann::json& data) const {
    const std::string text = data.dump();
    nlohmann::ordered_json reply;
    reply["error"] = nullptr;
    reply["sig"] = Tessaro::HashUtilities::HexHmacSha1(secret_, text);
    reply["data"] = text;
    Scripted s;
    s.response = Tessaro::HttpResponse(200, std::nullopt, reply.dump());
    s.frames = frames;
    return s;
  }
  static Scripted Error(const std::string& type) {
    Scripted s;
    s.response = Tessaro::HttpResponse(500, std::nullopt, R"({"error":{"type":")" + type + R"(","details":{}}})");
    return s;
  }
  static nlohmann::json Join(Lobby& lobby, const std::string& device) {
    if (std::find(lobby.players.begin(), lobby.players.end(), device) == lobby.players.end())
      lobby.players.push_back(device);
    return {{"matchID", lobby.id},
            {"playerGlobalID", device},
            {"playerLocalID", static_cast<int>(lobby.players.size())},
            {"playerCount", static_cast<int>(lobby.players.size())}};
  }

  std::string host_;
  std::string secret_;
};

}  // namespace team_test
