/*
 * Decides whether the player may be asked for a rating and keeps the counts behind that decision.
 * Setup supplies the limits and the shared stats; the other methods read or change those stats in
 * place. Without stats, changes are ignored and prompting is refused.
 */
#include "src/services/popups/RatingManager.h"

#include <utility>

#include "engine/app/Application.h"
#include "src/foundation/TimeUtil.h"
#include "src/foundation/Version.h"

namespace Tessaro::Common {

void RatingManager::Setup(std::optional<RatingPromptSettings> settings,
                          std::shared_ptr<RatingStatTracking> playerRatingStats) {
  ratingSettings_ = std::move(settings);
  ratingStats_ = std::move(playerRatingStats);
  // Each Setup counts as one use of the app, so calling it twice in a run counts two.
  if (ratingStats_) ratingStats_->appUseCount += 1;
}

bool RatingManager::GetIsAllowedToPrompt() const {
  if (!ratingSettings_ || !ratingStats_) return false;
  const RatingPromptSettings& settings = *ratingSettings_;
  const RatingStatTracking& stats = *ratingStats_;
  if (stats.neverPromptAgain) return false;
  // A maximum of 3 allows prompts at counts 0, 1 and 2.
  if (stats.promptCount >= settings.maxpromptcount) return false;
  // At most one prompt per minor version.
  if (Quorbit::Version::GetMajorMinorVersionString(engine::Application::version()) ==
      Quorbit::Version::GetMajorMinorVersionString(stats.ratingLastPromptVersion))
    return false;
  if (stats.appUseCount < settings.requiredusecount) return false;
  if (stats.significantEventCount < settings.requiredeventcount) return false;
  const double hours = (Quorbit::TimeUtil::OnlineTime() - stats.ratingPromptLastSeenTime).TotalHours();
  // With retryhours 48, 47.9 hours refuse and exactly 48 allow.
  return !(hours < static_cast<double>(settings.retryhours));
}

// Call it once per prompt shown: these three values drive the version, waiting-time and count
// checks above.
void RatingManager::UserPrompted() {
  if (!ratingStats_) return;
  ratingStats_->ratingLastPromptVersion = engine::Application::version();
  ratingStats_->ratingPromptLastSeenTime = Quorbit::TimeUtil::OnlineTime();
  ratingStats_->promptCount += 1;
}

void RatingManager::IncreaseSignificantEventCount(std::int32_t increment) {
  if (ratingStats_) ratingStats_->significantEventCount += increment;
}

void RatingManager::SetNeverPromptAgain(bool neverAgain) {
  if (ratingStats_) ratingStats_->neverPromptAgain = neverAgain;
}

}  // namespace Tessaro::Common
