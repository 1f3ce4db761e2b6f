#include "src/player/RuzavevArededUdedur.h"

#include <exception>
#include <utility>

#include "engine/log/Log.h"
#include "src/backend/endpoints/Api.h"
#include "src/backend/endpoints/StorageEndpoints.h"
#include "src/backend/endpoints/VantuAccount.h"
#include "src/backend/transport/InternetException.h"
#include "src/foundation/DateTime.h"
#include "src/foundation/Exceptions.h"

namespace Quorbit {

RuzavevArededUdedur::RuzavevArededUdedur() { memoryData_.emplace(); }

RuzavevArededUdedur::~RuzavevArededUdedur() = default;

bool RuzavevArededUdedur::Save() {
  if (Deactivated()) throw InvalidOperationException("Player:: already deactivated");
  ++saveCount_;
  if (saving_) {
    saveAgain_ = true;
    return false;
  }
  struct Writing {
    explicit Writing(RuzavevArededUdedur& p) : player(p) { player.saving_ = true; }
    ~Writing() { player.saving_ = player.saveAgain_ = false; }
    RuzavevArededUdedur& player;
  } writing(*this);
  bool written = false;
  // One more write at most: a listener that saves on every failed write would otherwise loop.
  for (int pass = 0; pass < 2; ++pass) {
    saveAgain_ = false;
    if (HasData()) Data().timeStamp = DateTime::UtcNow();
    try {
      written = Player::Save();
    } catch (const std::exception& e) {
      if (Deactivated()) throw;
      written = false;
      if (!saveFailing_) {
        saveFailing_ = true;
        // A copy: the handler may let this player go.
        if (std::function<void()> told = OnSavesFailing) told();
        if (Deactivated()) throw;
      }
      const auto* file = GetDataFile();
      engine::Debug::LogError(std::string("Player:: saving \"") + (file ? file->Name() : std::string()) +
                              "\" failed, the previous file is kept and the next save tries again: " + e.what());
    }
    if (!saveAgain_ || Deactivated()) break;
    // Asked again while writing: what is on disk may lack the newer changes.
    written = false;
  }
  if (written) saveFailing_ = false;
  return written;
}

std::string RuzavevArededUdedur::GetDisplayName() const {
  if (const auto& account = VantuAccount(); account && account->DisplayName()) return *account->DisplayName();
  return HasData() ? Data().displayName : std::string();
}

void RuzavevArededUdedur::InitialiseEventTeam() {
  if (!HasData() || !Data().currentTeamEvent) return;
  const auto& details = *Data().currentTeamEvent;
  eventTeam_ = std::make_shared<Quorbit::EventTeam>(details.eventId.value_or(std::string()),
                                                    details.teamId.value_or(std::string()), Vantu());
}

engine::Task<> RuzavevArededUdedur::JoinEventTeam(std::string eventID, engine::CancellationToken canceller) {
  // The join holds the player: the screen that asked may let it go while the request runs.
  auto self = std::static_pointer_cast<RuzavevArededUdedur>(shared_from_this());
  auto joining = Quorbit::EventTeam::JoinTeam(self, std::move(eventID), canceller);  // named first: see Task.h
  auto team = co_await joining;
  self->JoinEventTeam(std::move(team));
}

void RuzavevArededUdedur::JoinEventTeam(std::shared_ptr<Quorbit::EventTeam> eventTeam) {
  if (!eventTeam) throw ArgumentNullException("eventTeam", "eventTeam can't be null");
  PlayerProfileData::EventTeamDetails details;
  details.eventId = eventTeam->EventId;
  details.teamId = eventTeam->TeamId;
  details.teamIDs = std::vector<std::optional<std::string>>(Quorbit::EventTeam::PlayersPerTeam);
  details.teamScores = std::vector<std::int32_t>(Quorbit::EventTeam::PlayersPerTeam, 0);
  eventTeam_ = std::move(eventTeam);
  Data().currentTeamEvent = std::move(details);
}

void RuzavevArededUdedur::UpdateEventTeam(const std::vector<Quorbit::EventTeam::TeamScore>& teamScores) {
  if (!HasData() || !Data().currentTeamEvent) {
    engine::Debug::LogWarning("RuzavevArededUdedur:: team scores without a team membership are ignored");
    return;
  }
  std::vector<std::optional<std::string>> ids;
  std::vector<std::int32_t> scores;
  ids.reserve(teamScores.size());
  scores.reserve(teamScores.size());
  for (const auto& row : teamScores) {
    ids.emplace_back(row.userID);
    scores.push_back(row.score);
  }
  auto& details = *Data().currentTeamEvent;
  details.teamIDs = std::move(ids);
  details.teamScores = std::move(scores);
}

void RuzavevArededUdedur::ClearEventTeam() {
  eventTeam_.reset();
  if (!HasData()) return;
  auto& data = Data();
  data.currentTeamEvent.reset();
  data.currentTeamGoal.reset();
  data.claimedTeamGoalMilestoneReward = -1;
}

engine::Task<> RuzavevArededUdedur::MigrateWalletFromNoVantuToVantuID(std::string walletName) {
  auto self = shared_from_this();
  auto vantu = Vantu();
  if (!vantu) co_return;
  try {
    auto reading = vantu->Bank_GetWallet->Call(NoVantuID(), walletName);  // named first: see Task.h
    const Tessaro::Currencies wallet = co_await reading;
    if (wallet.empty()) co_return;
    auto writing = vantu->Bank_SetWallet->Call(ID(), walletName, wallet);  // named first: see Task.h
    co_await writing;
  } catch (const Tessaro::NetworkException&) {
    // Offline: the device wallet stays and is copied at the next new account.
  }
}

engine::Task<RuzavevArededUdedur::Promotion> RuzavevArededUdedur::CheckPromoStatus() {
  auto self = shared_from_this();
  auto vantu = Vantu();
  if (!vantu || !HasData()) co_return HasData() ? Data().promoId : Promotion{};
  try {
    Promotion result;
    bool changed = false;
    auto reading = vantu->Bank_GetWallet->Call(ID(), std::string(WALLET_NAME));  // named first: see Task.h
    Tessaro::Currencies wallet = co_await reading;
    auto readFlag = [&](const char* key, bool& flag) {
      auto found = wallet.find(key);
      if (found == wallet.end()) return;
      if (found->second >= 1) {
        flag = true;
      } else if (found->second < 0) {
        flag = false;
        wallet[key] = 0;
        changed = true;
      }
    };
    readFlag(GENERAL_PROMO_KEY, result.general);
    readFlag(SOCIAL_PROMO_KEY, result.social);
    if (changed) {
      auto writing = vantu->Bank_SetWallet->Call(ID(), WALLET_NAME, wallet);  // named first: see Task.h
      co_await writing;
    }
    if (HasData()) Data().promoId = result;
  } catch (const Tessaro::NetworkException& e) {
    // Only the network is passed over (the stored flags stay); a refused or unreadable reply is
    // the caller's to see.
    engine::Debug::LogWarning(std::string("RuzavevArededUdedur:: the promotion flags could not be read, the stored ones "
                                          "stay: ") + e.what());
  }
  co_return HasData() ? Data().promoId : Promotion{};
}

}  // namespace Quorbit
