#include "src/player/RuzavevArededUdedur.h"

#include <exception>
#include <utility>

#include "engine/async/MainThread.h"
#include "engine/log/Log.h"
#include "src/backend/endpoints/Api.h"
#include "src/backend/endpoints/StorageEndpoints.h"
#include "src/backend/endpoints/VantuAccount.h"
#include "src/backend/transport/InternetException.h"
#include "src/foundation/DateTime.h"
#include "src/foundation/Exceptions.h"
#include "src/player/files/SaveWorker.h"

namespace Quorbit {

RuzavevArededUdedur::RuzavevArededUdedur() { memoryData_.emplace(); }

// One write of the save thread: the files as they stood at the request, whom to tell, and the
// write's failure (set on the save thread before the answer is posted or waited for).
struct RuzavevArededUdedur::Write {
  std::vector<Tessaro::Players::Files::PreparedWrite> files;
  bool withIdentity = false;
  // Asked for only while an earlier write's failure was told.
  bool failureRetry = false;
  std::vector<SaveDone> waiters;
  std::exception_ptr error;
  std::string errorText;
  bool answered = false;  // main thread only
};

namespace {

void Tell(std::vector<RuzavevArededUdedur::SaveDone>& waiters, bool durable) {
  for (auto& waiter : waiters) {
    if (!waiter) continue;
    try {
      waiter(durable);
    } catch (const std::exception& e) {
      engine::Debug::LogException(e);  // one waiter's fault never keeps the others untold
    }
  }
}

// Runs `step`, keeping its failure and the failure's text.
template <class F>
void Keeping(std::exception_ptr& error, std::string& text, F step) {
  try {
    step();
  } catch (const std::exception& e) {
    error = std::current_exception();
    text = e.what();
  } catch (...) {
    error = std::current_exception();
    text = "unknown error";
  }
}

}  // namespace

RuzavevArededUdedur::~RuzavevArededUdedur() {
  try {
    FlushSaves();
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
  }
}

bool RuzavevArededUdedur::Save() {
  const bool inMemory = !Synced();
  Save(SaveDone());
  return inMemory;
}

void RuzavevArededUdedur::Save(SaveDone done) {
  if (Deactivated()) throw InvalidOperationException("Player:: already deactivated");
  ++saveCount_;
  if (!Synced()) {
    if (HasData()) Data().timeStamp = DateTime::UtcNow();
    const bool written = Player::Save();
    if (written) saveFailing_ = false;
    std::vector<SaveDone> waiters;
    waiters.push_back(std::move(done));
    Tell(waiters, written);
    return;
  }
  if (inFlight_) {
    merged_ = true;
    if (!reportingFailure_) mergedOutsideFailure_ = true;
    if (done) mergedWaiters_.push_back(std::move(done));
    return;
  }
  std::vector<SaveDone> waiters;
  if (done) waiters.push_back(std::move(done));
  StartWrite(std::move(waiters), false);
}

void RuzavevArededUdedur::StartWrite(std::vector<SaveDone> waiters, bool failureRetry) {
  auto write = std::make_shared<Write>();
  write->waiters = std::move(waiters);
  write->failureRetry = failureRetry;
  inFlight_ = write;
  Keeping(write->error, write->errorText, [&] {
    if (HasData()) Data().timeStamp = DateTime::UtcNow();
    write->files.push_back(Synced()->File.PrepareSave());
    // The identity file as the base player's save keeps it: written when the account's changed.
    if (VantuAccount() && IdentityFile()) {
      Tessaro::Identity identity = Tessaro::Identity::CreateNew(*VantuAccount());
      auto& file = *IdentityFile();
      if (identityUnsaved_ || !file.Content || !identity.Equals(*file.Content)) {
        file.Content = std::move(identity);
        write->files.push_back(file.PrepareSave());
        write->withIdentity = true;
      }
    }
  });  // a failure here hands nothing over; it is told at the next pump
  std::weak_ptr<Tessaro::Players::PlayerBase> weak = weak_from_this();
  auto answer = [weak, write] {
    if (auto self = std::static_pointer_cast<RuzavevArededUdedur>(weak.lock())) {
      self->Finish(write);
    } else if (!write->answered) {
      write->answered = true;
      Tell(write->waiters, !write->error);
    }
  };
  if (write->error) {
    engine::MainThread::Post(std::move(answer));
    return;
  }
  auto writing = [write, answer = std::move(answer)] {
    Keeping(write->error, write->errorText, [&] {
      for (const auto& file : write->files) file.Write();
    });
    engine::MainThread::Post(answer);
  };
  bool offMainThread = true;
  for (const auto& file : write->files) offMainThread = offMainThread && file.saveStrategy->WritesOffMainThread();
  if (offMainThread) {
    Tessaro::Players::Files::SaveWorker::Run(std::move(writing));
  } else {
    writing();  // answered at the next pump all the same
  }
}

void RuzavevArededUdedur::Finish(const std::shared_ptr<Write>& write) {
  if (write->answered) return;
  write->answered = true;
  const bool durable = !write->error;
  if (durable) {
    // Marked for the cloud only now: an upload reading the file before this write ended must
    // not clear the mark of changes it did not carry.
    if (auto* file = Synced()) file->ModifiedSinceSync.Set();
    if (write->withIdentity) identityUnsaved_ = false;
    saveFailing_ = false;
  } else {
    if (write->withIdentity) identityUnsaved_ = true;
    // Still in flight while the failure is told: a save asked for by a listener merges into the
    // write after this one.
    struct Reporting {
      explicit Reporting(bool& f) : flag(f) { flag = true; }
      ~Reporting() { flag = false; }
      bool& flag;
    } reporting(reportingFailure_);
    const auto* file = GetDataFile();
    engine::Debug::LogError(std::string("Player:: saving \"") + (file ? file->Name() : std::string()) +
                            "\" failed, the previous file is kept and the next save tries again: " +
                            write->errorText);
    if (!saveFailing_) {
      saveFailing_ = true;
      // A copy: the handler may let this player go.
      if (std::function<void()> told = OnSavesFailing; told && !Deactivated()) told();
    }
  }
  if (inFlight_ == write) inFlight_.reset();
  // The merged requests are written next, before anyone is told, so a waiter's own save joins
  // the write after that one.
  if (merged_) {
    merged_ = false;
    const bool onlyFromFailure = !mergedOutsideFailure_;
    mergedOutsideFailure_ = false;
    std::vector<SaveDone> next = std::exchange(mergedWaiters_, {});
    if (Deactivated()) {
      Tell(next, false);  // let go while failing: nothing more may be written
    } else if (!durable && write->failureRetry && onlyFromFailure) {
      // Asked for only by what the failure of a retry told (a listener that saves on every
      // failed write): one retry was written, an endless run of them would not help.
      Tell(next, false);
    } else {
      StartWrite(std::move(next), !durable && onlyFromFailure);
    }
  }
  Tell(write->waiters, durable);
}

void RuzavevArededUdedur::FlushSaves() {
  while (auto write = inFlight_) {
    if (write->answered) break;  // being answered further up this stack
    Tessaro::Players::Files::SaveWorker::WaitUntilIdle();
    Finish(write);
  }
}

void RuzavevArededUdedur::Deactivate() {
  if (!Deactivated()) FlushSaves();
  Player::Deactivate();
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
