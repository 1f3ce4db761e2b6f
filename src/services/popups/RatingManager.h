#pragma once
// A general policy for asking the player to rate the game: how many uses and significant events
// must come first, how long between prompts, how many prompts in all, and at most one prompt per
// minor version. The game's own prompt uses a simpler counter (the hub's rate popup); this policy
// is kept for a caller that tracks the statistics itself. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "src/foundation/DateTime.h"

namespace Tessaro::Common {

struct RatingPromptSettings {
  bool ratingpromptenabled = false;  // carried, not read by the policy
  std::int32_t requiredeventcount = 1;
  std::int32_t requiredusecount = 2;
  std::int32_t retryhours = 48;
  std::int32_t maxpromptcount = 3;
  std::string ratingurl;  // carried, not read by the policy
};

struct RatingStatTracking {
  std::int32_t significantEventCount = 0;
  std::int32_t appUseCount = 0;
  Quorbit::DateTime ratingPromptLastSeenTime = Quorbit::DateTime::MinValue;  // server-corrected
  std::int32_t promptCount = 0;
  std::string ratingLastPromptVersion = "1.0.0";
  bool neverPromptAgain = false;
};

class RatingManager {
 public:
  // Keeps both; the statistics are the caller's record, updated in place. Given statistics count
  // one app use.
  void Setup(std::optional<RatingPromptSettings> settings, std::shared_ptr<RatingStatTracking> playerRatingStats);
  bool GetIsAllowedToPrompt() const;
  // Records a prompt at the running version and the server-corrected time now.
  void UserPrompted();
  void IncreaseSignificantEventCount(std::int32_t increment);
  void SetNeverPromptAgain(bool neverAgain);

  const std::optional<RatingPromptSettings>& ratingSettings() const { return ratingSettings_; }
  const std::shared_ptr<RatingStatTracking>& ratingStats() const { return ratingStats_; }

 private:
  std::optional<RatingPromptSettings> ratingSettings_;
  std::shared_ptr<RatingStatTracking> ratingStats_;
};

}  // namespace Tessaro::Common
