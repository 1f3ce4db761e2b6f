#include "src/backend/endpoints/Identity.h"

#include "src/backend/endpoints/ReplyReading.h"
#include "src/backend/endpoints/VantuAccount.h"
#include "src/backend/transport/Endpoint.h"
#include "src/foundation/Exceptions.h"

namespace Tessaro {

Identity::Identity(OptionalText vantuID, OptionalText sessionID, OptionalText displayName, OptionalText shortCode,
                   OptionalText email, std::int32_t age, std::int32_t clan, OptionalText country,
                   OptionalText continent, std::int32_t avatar, bool online, std::int32_t onlineApp,
                   OptionalTextList providersAvailable)
    : VantuID(std::move(vantuID)),
      SessionID(std::move(sessionID)),
      DisplayName(std::move(displayName)),
      ShortCode(std::move(shortCode)),
      Email(std::move(email)),
      Age(age),
      Clan(clan),
      Country(std::move(country)),
      Continent(std::move(continent)),
      Avatar(avatar),
      Online(online),
      OnlineApp(onlineApp),
      ProvidersAvailable(std::move(providersAvailable)) {}

bool Identity::IsValid() const { return VantuID && SessionID && DisplayName; }

Identity Identity::CreateNew(const LoginResponseModel& loginResponse) {
  if (!loginResponse.user) throw Quorbit::ArgumentNullException("loginResponse.user");
  if (!loginResponse.session) throw Quorbit::ArgumentNullException("loginResponse.session");
  return CreateNew(*loginResponse.user, loginResponse.session->sessionID);
}

Identity Identity::CreateNew(const UserModel& user, const OptionalText& sessionID) {
  return Identity(user.txapiID, sessionID, user.displayName, user.shortcode, user.email, user.age, user.clan,
                  user.country, user.continent, user.avatar, user.online, user.onlineApp, user.providersAvailable);
}

Identity Identity::CreateNew(const VantuAccount& account) {
  const VantuAccount::AccountInfo& info = account.Info;
  return Identity(account.ID, account.SessionID(), account.DisplayName(), info.ShortCode, info.Email, info.Age,
                  info.Clan, info.Country, info.Continent, info.Avatar, info.Online, info.OnlineApp,
                  info.ProvidersAvailable);
}

bool Identity::ProviderArraysAreEqual(const OptionalTextList& a1, const OptionalTextList& a2) {
  if (!a1 && !a2) return true;
  if (!a1 || !a2) return false;
  return a1->size() == a2->size();
}

bool Identity::Equals(const Identity& other) const {
  if (this == &other) return true;
  return VantuID == other.VantuID && SessionID == other.SessionID && DisplayName == other.DisplayName &&
         ShortCode == other.ShortCode && Email == other.Email && Age == other.Age && Clan == other.Clan &&
         Country == other.Country && Continent == other.Continent && Avatar == other.Avatar &&
         Online == other.Online && OnlineApp == other.OnlineApp &&
         ProviderArraysAreEqual(ProvidersAvailable, other.ProvidersAvailable);
}

std::string Identity::ToJson() const {
  Json out = Json::object();
  out["VantuID"] = ArgOrNull(VantuID);
  out["SessionID"] = ArgOrNull(SessionID);
  out["DisplayName"] = ArgOrNull(DisplayName);
  out["ShortCode"] = ArgOrNull(ShortCode);
  out["Email"] = ArgOrNull(Email);
  out["Age"] = Age;
  out["Clan"] = Clan;
  out["Country"] = ArgOrNull(Country);
  out["Continent"] = ArgOrNull(Continent);
  out["Avatar"] = Avatar;
  out["Online"] = Online;
  out["OnlineApp"] = OnlineApp;
  out["ProvidersAvailable"] = ArgOrNull(ProvidersAvailable);
  return SerialiseJson(out);
}

Identity Identity::FromJson(std::string_view text) {
  const Json data = Json::parse(text.begin(), text.end());
  const JsonPath& root = JsonPath::Root();
  const Json& o = Quorbit::OrderedJson::RequireObject(data, root);
  Identity identity;
  ReadReplyMember(o, root, "VantuID", identity.VantuID);
  ReadReplyMember(o, root, "SessionID", identity.SessionID);
  ReadReplyMember(o, root, "DisplayName", identity.DisplayName);
  ReadReplyMember(o, root, "ShortCode", identity.ShortCode);
  ReadReplyMember(o, root, "Email", identity.Email);
  ReadReplyMember(o, root, "Age", identity.Age);
  ReadReplyMember(o, root, "Clan", identity.Clan);
  ReadReplyMember(o, root, "Country", identity.Country);
  ReadReplyMember(o, root, "Continent", identity.Continent);
  ReadReplyMember(o, root, "Avatar", identity.Avatar);
  ReadReplyMember(o, root, "Online", identity.Online);
  ReadReplyMember(o, root, "OnlineApp", identity.OnlineApp);
  ReadReplyMember(o, root, "ProvidersAvailable", identity.ProvidersAvailable);
  return identity;
}

}  // namespace Tessaro
