#pragma once
// A joined lobby and the flows that get one: find and join, create, find or else create, join a
// known lobby; plus leave, rejoin, migrate, purge and delete. Every flow talks through the client's
// own lobby operations (Api::Matchmaking), so without a login the service knows the player by the
// device id. Flows and lobbies keep the client's lobby operations and transport, so their requests
// work even after the client is gone; only Vantu() needs the client alive. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "src/backend/lobbies/LobbyModel.h"
#include "src/backend/lobbies/MatchMakingParameters.h"

namespace Tessaro {

class Api;
class HttpRequestFactory;
class InvalidRequestException;
struct MatchmakingOperations;

class VantuLobby : public std::enable_shared_from_this<VantuLobby> {
 public:
  class NotAvailableException : public std::runtime_error {
   public:
    NotAvailableException() : std::runtime_error("the lobby is not available") {}
    explicit NotAvailableException(const std::string& message) : std::runtime_error(message) {}
  };
  class NotFoundException : public NotAvailableException {
   public:
    NotFoundException() : NotAvailableException("no lobby found") {}
    using NotAvailableException::NotAvailableException;
  };
  class FullException : public NotAvailableException {
   public:
    FullException() : NotAvailableException("the lobby is full") {}
    using NotAvailableException::NotAvailableException;
  };
  class NotCompatibleException : public NotAvailableException {
   public:
    explicit NotCompatibleException(const std::string& message) : NotAvailableException(message) {}
  };

  using Parameters = std::shared_ptr<Tessaro::MatchMakingParameters>;
  using Result = std::shared_ptr<VantuLobby>;

  VantuLobby(Api& vantu, LobbyModel model, Parameters parameters);

  static engine::Task<Result> Find(Api& vantu, Parameters parameters, engine::CancellationToken token = {});
  static engine::Task<Result> Create(Api& vantu, Parameters parameters, engine::CancellationToken token = {});
  static engine::Task<Result> FindOrCreate(Api& vantu, Parameters parameters, engine::CancellationToken token = {});
  static engine::Task<Result> Join(std::string lobbyID, Api& vantu, Parameters parameters,
                                   engine::CancellationToken token = {});

  const Parameters& MatchmakingParameters() const { return parameters_; }
  Api& Vantu() const { return *vantu_; }
  const LobbyModel& Model() const { return model_; }
  const std::optional<std::string>& ID() const { return model_.ID; }
  std::int32_t PlayerNumber() const { return model_.PlayerLocalID; }
  const std::optional<std::string>& PlayerID() const { return model_.PlayerGlobalID; }
  const std::optional<RelayInfo>& Relay() const { return model_.RelayInfo; }
  const std::optional<nlohmann::ordered_json>& MetaData() const { return model_.Metadata; }

  // Each task keeps the lobby alive while it runs; lobbies are made by the flows, in shared_ptrs.
  engine::Task<> Leave();
  engine::Task<std::vector<std::string>> Purge();
  engine::Task<bool> Delete();
  engine::Task<> Migrate(std::string newBucket);
  engine::Task<> Rejoin();

  // Raises the lobby error that a service error stands for ("doesn't exist" / "full"), else returns.
  static void RethrowAsVantuLobbyException(const InvalidRequestException& error);

 private:
  // What a flow takes from the client when it starts, so a client dropped mid-flow is not touched.
  struct Client {
    Api* vantu;
    std::shared_ptr<MatchmakingOperations> operations;
    std::shared_ptr<HttpRequestFactory> transport;
  };
  static Client ClientOf(Api& vantu);
  VantuLobby(const Client& client, LobbyModel model, Parameters parameters);
  friend class VantuLobbyFactory;

  static engine::Task<> LeaveOf(std::shared_ptr<VantuLobby> self);
  static engine::Task<> MigrateOf(std::shared_ptr<VantuLobby> self, std::string newBucket);
  static engine::Task<> RejoinOf(std::shared_ptr<VantuLobby> self);

  Api* vantu_;
  std::shared_ptr<MatchmakingOperations> operations_;
  std::shared_ptr<HttpRequestFactory> transport_;
  LobbyModel model_;
  Parameters parameters_;
};

// The four flows behind VantuLobby's static operations; holds no state.
class VantuLobbyFactory {
 public:
  using Result = VantuLobby::Result;
  using Parameters = VantuLobby::Parameters;
  static engine::Task<Result> Find(Api& vantu, Parameters parameters, engine::CancellationToken token);
  static engine::Task<Result> Create(Api& vantu, Parameters parameters, engine::CancellationToken token);
  static engine::Task<Result> FindOrCreate(Api& vantu, Parameters parameters, engine::CancellationToken token);
  static engine::Task<Result> Join(std::string lobbyID, Api& vantu, Parameters parameters,
                                   engine::CancellationToken token);

 private:
  using Client = VantuLobby::Client;
  static engine::Task<Result> FindWith(Client client, Parameters parameters, engine::CancellationToken token);
  static engine::Task<Result> CreateWith(Client client, Parameters parameters);
  static engine::Task<Result> FindOrCreateWith(Client client, Parameters parameters, engine::CancellationToken token);
  static engine::Task<Result> JoinWith(std::string lobbyID, Client client, Parameters parameters,
                                       engine::CancellationToken token);
};

}  // namespace Tessaro
