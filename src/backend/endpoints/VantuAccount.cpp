#include "src/backend/endpoints/VantuAccount.h"

#include "src/backend/endpoints/GuildEndpoints.h"
#include "src/backend/endpoints/PubSubEndpoints.h"
#include "src/backend/endpoints/SocialEndpoints.h"
#include "src/backend/endpoints/StorageEndpoints.h"
#include "src/backend/endpoints/UserEndpoints.h"
#include "src/backend/endpoints/UtilsEndpoints.h"
#include "src/foundation/Exceptions.h"

namespace Tessaro {

VantuAccount::VantuAccount(std::shared_ptr<HttpRequestFactory> requestFactory,
                           std::shared_ptr<Tessaro::Authority> authority, const Identity& identity,
                           std::shared_ptr<const ApiOptions> options)
    : ID(identity.VantuID),
      sessionID_(identity.SessionID),
      displayName_(identity.DisplayName),
      authority_(std::move(authority)) {
  Info.ShortCode = identity.ShortCode;
  Info.Email = identity.Email;
  Info.Age = identity.Age;
  Info.Clan = identity.Clan;
  Info.Country = identity.Country;
  Info.Continent = identity.Continent;
  Info.Avatar = identity.Avatar;
  Info.Online = identity.Online;
  Info.OnlineApp = identity.OnlineApp;
  Info.ProvidersAvailable = identity.ProvidersAvailable;

  const auto make = [&](auto& field) {
    using T = typename std::decay_t<decltype(field)>::element_type;
    field = std::make_shared<T>(requestFactory, authority_, options);
  };
  Matchmaking_Quick = std::make_shared<LoggedInQuickMatch>();
  make(Matchmaking_Quick->Play);
  make(Matchmaking_Quick->Cancel);
  make(PubSub_Read);
  make(PubSub_Send);
  make(PubSub_Remove);
  make(PubSub_Global_Read);
  make(PubSub_Global_Send);
  make(PubSub_Global_Wipe);
  make(Storage_Save);
  make(Storage_Load);
  make(Guild_Create);
  make(Guild_Update);
  make(Guild_Join);
  make(Guild_AcceptMember);
  make(Guild_RemoveMember);
  make(Guild_FindMembers);
  make(Guild_ListMembers);
  make(Guild_UpdatePermissions);
  make(Guild_Member_AddPermissions);
  make(Guild_Member_RemovePermissions);
  make(User_SetOnline);
  make(User_GetOnline);
  make(User_CheckAndSetPlaySession);
  make(User_GetGamestates);
  make(User_Current);
  make(User_Update);
  make(User_LinkFacebook);
  make(User_LinkEmail);
  make(User_LinkPlatform);
  make(User_LinkGameCenterPlayerIDs);
  make(Social_Status);
  make(Social_Reconnect);
  make(Social_GetLeaderboard);
  make(Friends_Request);
  make(Friends_Accept);
  make(Friends_Cancel);
  make(Friends_Block);
  make(Friends_List);
  make(Friends_Update);
  make(Friends_SetGameState);
  make(Friends_Settings);
  make(Utils_ESCreate);
  make(Utils_ESUpdate);
}

VantuAccount::~VantuAccount() = default;

void VantuAccount::UpdateIdentity(const Identity& newIdentity) {
  if (newIdentity.VantuID != ID) throw Quorbit::InvalidOperationException("Mistmatched Vantu Account ID");
  sessionID_ = newIdentity.SessionID;
  displayName_ = newIdentity.DisplayName;
  Info.Email = newIdentity.Email;
  Info.Age = newIdentity.Age;
  Info.Clan = newIdentity.Clan;
  Info.Country = newIdentity.Country;
  Info.Continent = newIdentity.Continent;
  Info.Avatar = newIdentity.Avatar;
  Info.Online = newIdentity.Online;
  Info.OnlineApp = newIdentity.OnlineApp;
  Info.ProvidersAvailable = newIdentity.ProvidersAvailable;
}

}  // namespace Tessaro
