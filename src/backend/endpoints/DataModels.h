#pragma once
// Records of the storage, wallet, leaderboard and social endpoints. Optional texts, lists and
// records are what a reply may leave out; missing numbers read 0, missing flags false.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "src/backend/endpoints/UserModels.h"

namespace Tessaro {

struct StorageOptionsModel {
  OptionalText metadata;
  bool isPublic = false;
  bool compress = false;
  bool decode = false;
  bool reducedRedundancy = false;
  bool dorvek = false;
  std::int64_t expiresIn = 0;  // milliseconds
  OptionalText render;
  OptionalText contentType;
};

// A stored file; "data" is absent when only the metadata was asked for.
struct StorageModel {
  bool success = false;
  OptionalText filename;
  OptionalText data;
  OptionalText url;
  OptionalText etag;
  std::optional<StorageOptionsModel> storageOptions;
};

// Balances by currency name, in the order the service listed them.
using Currencies = tsl::ordered_map<std::string, std::int64_t>;

struct WalletModel {
  std::optional<Currencies> currencies;
};

struct ScoreModel {
  OptionalText userID;
  std::int32_t score = 0;
  bool isNew = false;
  OptionalText metadata;
};

struct ScoreListModel {
  std::optional<std::vector<ScoreModel>> above;
  std::optional<std::vector<ScoreModel>> equal;
  std::optional<std::vector<ScoreModel>> below;
};

struct LeaderboardModel {
  OptionalText leaderboardID;
  std::optional<ScoreListModel> scores;
};

struct RankModel {
  OptionalText leaderboardID;
  OptionalText userID;
  std::int32_t rank = 0;
  std::int32_t total = 0;
  std::int32_t score = 0;
};

// The access tokens the service holds for the user's social networks.
struct OauthTokensModel {
  OptionalText Facebook;  // "fb"
  OptionalText Twitch;    // "tw"
};

enum class SocialLeaderboardProvider : std::int32_t { FACEBOOK = 0, TWITCH = 1 };

}  // namespace Tessaro
