#include "src/economy/Gifting.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include "engine/log/Log.h"
#include "src/backend/endpoints/PubSubEndpoints.h"
#include "src/backend/endpoints/VantuAccount.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/backend/transport/BackendSettings.h"
#include "src/economy/GiftPopup.h"
#include "src/model/ThemeData.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/shell/views/OnlineUtil.h"

namespace Quorbit {

namespace {

constexpr const char* kThirdCanister = "qorb_3rdcanister";
constexpr std::int32_t kThirdCanisterIndex = 2;

std::vector<std::string> Split(std::string_view text, std::string_view separators) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || separators.find(text[i]) != std::string_view::npos) {
      parts.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// The whole token as a 32-bit whole number, or none.
std::optional<std::int32_t> ParseCount(const std::string& token) {
  std::int32_t value = 0;
  const char* end = token.data() + token.size();
  const auto [ptr, ec] = std::from_chars(token.data(), end, value);
  if (token.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

bool IsTrustedSender(const std::optional<std::string>& sender) {
  if (!sender) return false;
  const auto& senders = Tessaro::BackendSettings::Current().giftSenders;
  return std::find(senders.begin(), senders.end(), *sender) != senders.end();
}

}  // namespace

void Gifting::Skip(const std::string& entry, const std::string& why) const {
  engine::Debug::LogWarning("Gifting: message \"" + messageId + "\": entry \"" + entry + "\" skipped: " + why);
}

engine::Task<bool> Gifting::LoadGifts(bool force) {
  if (!player || loading_) co_return false;
  const std::shared_ptr<RuzavevArededUdedur> held = player;
  if (held->Data().levelIndex < kMinimumLevelIndex || (!force && loaded) || !held->VantuAccount()) co_return false;
  const std::shared_ptr<Tessaro::VantuAccount> account = held->VantuAccount();
  std::weak_ptr<const int> alive = alive_;
  // One read at a time: a second reveal while the first still reads reads nothing.
  loading_ = true;
  struct Clear {
    std::weak_ptr<const int> alive;
    bool* flag;
    ~Clear() {
      if (!alive.expired()) *flag = false;
    }
  } clear{alive, &loading_};
  auto online = OnlineUtil::HasInternetAccess(false);  // named first: see Task.h
  const bool reachable = co_await online;
  if (!reachable || alive.expired() || player != held) co_return false;
  auto reading = account->PubSub_Read->Call(std::string(kChannel), 0);  // named first: see Task.h
  const Tessaro::PubSubChannelModel channel = co_await reading;
  // A gift read for a player who has left meanwhile is not handed to the next one.
  if (alive.expired() || player != held) co_return false;
  loaded = true;
  co_return OnGiftReceived(channel);
}

bool Gifting::OnGiftReceived(const Tessaro::PubSubChannelModel& channel) {
  rewards = std::make_shared<RewardPackage>();
  if (!player || !channel.messages) return false;
  PlayerProfileData& data = player->Data();
  for (const Tessaro::PubSubMessageModel& message : *channel.messages) {
    if (!message.Id || data.giftsReceived.contains(*message.Id)) continue;
    messageId = *message.Id;
    data.giftsReceived.insert(messageId);
    // Anyone may post to a player's channel: only the listed senders give gifts. Others are
    // recorded so they are never read again, and the walk goes on to the next message.
    if (!IsTrustedSender(message.Sender)) {
      engine::Debug::LogWarning("Gifting: message \"" + messageId + "\" from sender \"" +
                                message.Sender.value_or("") + "\" is not a gift sender; ignored");
      continue;
    }
    std::string error = "no payload";
    std::optional<GiftPackModel> pack = message.Payload ? GiftPackModel::Parse(*message.Payload, &error) : std::nullopt;
    from = kInboxReason;
    if (!pack) {
      engine::Debug::LogWarning("Gifting: message \"" + messageId + "\" holds no gift pack (" + error + "); consumed");
      return false;
    }
    if (!NewGift) {
      // Nobody shows it (the hub went while the inbox was read): the gift stays in the inbox for
      // the next read rather than being recorded as received and never granted.
      data.giftsReceived.erase(messageId);
      loaded = false;
      engine::Debug::LogWarning("Gifting: message \"" + messageId + "\" kept for a later read: nothing shows it now");
      return false;
    }
    currencies = std::move(pack);
    // The handler may open the popup and apply the gift, or even take the hub down.
    const std::function<void()> handler = NewGift;
    handler();
    return true;
  }
  return false;
}

void Gifting::SetLoginGift(std::int32_t virezeMoney, const std::string& message) {
  GiftPackModel pack;
  pack.currencies.push_back(GiftModel{"VirezeMoney", GiftData{virezeMoney, std::nullopt, ""}});
  pack.message = message;
  currencies = std::move(pack);
  from = kLoginReason;
  messageId.clear();
}

void Gifting::Apply() {
  if (!player || !currencies) return;
  const std::shared_ptr<RuzavevArededUdedur> held = player;
  RewardGift(*currencies, from);
  held->Save();
}

void Gifting::RewardGift(const GiftPackModel& pack, const std::string& reason) {
  rewards = std::make_shared<RewardPackage>();
  if (!player) return;
  std::vector<RewardData> list;
  for (const GiftModel& item : pack.currencies) {
    if (item.value.contents) {
      std::vector<RewardData> decoded = DecodeRAWGift(item);
      list.insert(list.end(), decoded.begin(), decoded.end());
    }
    const std::int32_t amount = item.value.amount;
    // A negative "RemoveAds" switches interstitial advertisements back on.
    if (amount <= 0 && !(item.name == "RemoveAds" && amount != 0)) continue;
    list.push_back(item.name == "PowerUp" ? RewardData{"PowerUp:" + item.value.powerupType, amount}
                                          : RewardData{item.name, amount});
  }
  // An atom the reward grammar cannot build (an unknown powerup or weighting set) is dropped on
  // its own: the rest of the gift still arrives.
  std::vector<RewardData> valid;
  for (const RewardData& atom : list) {
    try {
      RewardPackage check({atom}, -1);
      valid.push_back(atom);
    } catch (const std::exception& e) {
      Skip(atom.rewardType, e.what());
    }
  }
  if (valid.empty()) return;
  // The package granted; what decoding gave directly (the canister, scene props) stays in the
  // animated package beside it.
  auto granted = std::make_shared<RewardPackage>(valid, -1);
  player->Data().AwardReward(granted.get(), reason);
  granted->Add(*rewards);
  rewards = std::move(granted);
}

std::vector<RewardData> Gifting::DecodeRAWGift(const GiftModel& item) {
  std::vector<RewardData> list;
  if (!item.value.contents || !player) return list;
  PlayerProfileData& data = player->Data();
  for (const std::string& entry : Split(*item.value.contents, "#")) {
    if (entry.empty()) continue;
    const std::vector<std::string> tokens = Split(entry, ":,");
    if (tokens[0] == "product") {
      if (tokens.size() >= 2 && tokens[1] == kThirdCanister) {
        data.purchasedSecondExtraCanister = true;
        data.FillCanister(kThirdCanisterIndex);
        RewardPackage canister;
        canister.canister = true;
        rewards->Add(canister);
        continue;
      }
      if (tokens.size() < 3) continue;  // a product without a count gives nothing
      const std::optional<std::int32_t> count = ParseCount(tokens[2]);
      if (!count) {
        Skip(entry, "the count is not a whole number");
        continue;
      }
      const std::int32_t limit = Tessaro::BackendSettings::Current().giftMaxProductCount;
      if (*count > limit) {
        Skip(entry, "the count is above " + std::to_string(limit));
        continue;
      }
      const auto sku = SkuSettings::Instance();
      const ConsumableStoreItem* product = nullptr;
      try {
        product = sku ? sku->store.GetConsumableStoreItem(tokens[1]) : nullptr;
      } catch (const std::exception& e) {
        Skip(entry, e.what());
        continue;
      }
      if (!product) {
        Skip(entry, "no such product in the store catalogue");
        continue;
      }
      for (std::int32_t i = 0; i < *count; ++i) list.insert(list.end(), product->rewards.begin(), product->rewards.end());
      list.push_back(RewardData{"RemoveAds", 1});
    } else if (tokens[0] == "sceneItem") {
      GiveSceneItem(tokens);
    }
  }
  return list;
}

void Gifting::GiveSceneItem(const std::vector<std::string>& tokens) {
  if (!player) return;
  std::string entry;
  for (const auto& token : tokens) entry += (entry.empty() ? "" : ":") + token;
  if (tokens.size() < 4) {
    Skip(entry, "a scene prop needs a theme, a scene and a prop");
    return;
  }
  const ThemeSceneData* scene = ThemeData::GetSceneData(tokens[1], tokens[2]);
  if (!scene) {
    Skip(entry, "no such scene in the theme catalogue");
    return;
  }
  const auto prop = std::find_if(scene->sceneProps.begin(), scene->sceneProps.end(),
                                 [&](const ThemeScenePropData& p) { return p.id == tokens[3]; });
  if (prop == scene->sceneProps.end()) {
    Skip(entry, "no such prop in the scene");
    return;
  }
  PlayerProfileData& data = player->Data();
  std::vector<std::string>& bought = data.purchasedProps[scene->id];
  if (std::find(bought.begin(), bought.end(), prop->id) == bought.end()) bought.push_back(prop->id);
  if (prop->slotSize == ThemeSlotSize::MAIN)
    data.savedMainProps[scene->id].push_back(ThemeScenePropSaveData{prop->id, mainMenu ? mainMenu->MainSlotIndex() : 0});
  RewardPackage item;
  item.genericItem = 1;
  rewards->Add(item);
}

void RegisterGifts() {
  HubParts::Register("Gifting", [] { return std::make_unique<Gifting>(); });
  HubParts::Register("GiftPopup", [] { return std::make_unique<GiftPopup>(); });
}

}  // namespace Quorbit
