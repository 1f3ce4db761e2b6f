#pragma once
// The live logged-in session made from an Identity by Api::CreateVantuAccount: the account's id,
// session and details, and one instance of every operation that needs a session, all signing with
// the account's own authority. Include the endpoint headers (UserEndpoints.h, StorageEndpoints.h,
// SocialEndpoints.h, UtilsEndpoints.h) for the operations used. Holds the session, so it has no
// text form and nothing logs it. Main thread only.
#include <cstdint>
#include <memory>

#include "src/backend/endpoints/Identity.h"
#include "src/backend/transport/ApiOptions.h"
#include "src/backend/transport/Authority.h"
#include "src/backend/transport/HttpRequestFactory.h"

namespace Tessaro {

struct LoggedInQuickMatch;
class Guild_Create;
class Guild_Update;
class Guild_Join;
class Guild_AcceptMember;
class Guild_RemoveMember;
class Guild_FindMembers;
class Guild_ListMembers;
class Guild_UpdatePermissions;
class Guild_Member_AddPermissions;
class Guild_Member_RemovePermissions;
class PubSub_Read;
class PubSub_Send;
class PubSub_Remove;
class PubSub_Global_Read;
class PubSub_Global_Send;
class PubSub_Global_Wipe;
class Storage_Save;
class Storage_Load;
class User_SetOnline;
class User_GetOnline;
class User_CheckAndSetPlaySession;
class User_GetGamestates;
class User_Current;
class User_Update;
class User_LinkFacebook;
class User_LinkEmail;
class User_LinkPlatform;
class User_LinkGameCenterPlayerIDs;
class Social_Status;
class Social_Reconnect;
class Social_GetLeaderboard;
class Friends_Request;
class Friends_Accept;
class Friends_Cancel;
class Friends_Block;
class Friends_List;
class Friends_Update;
class Friends_SetGameState;
class Friends_Settings;
class Utils_ESCreate;
class Utils_ESUpdate;

class VantuAccount {
 public:
  class AccountInfo {
   public:
    OptionalText ShortCode;
    OptionalText Email;
    std::int32_t Age = 0;
    std::int32_t Clan = 0;
    OptionalText Country;
    OptionalText Continent;
    std::int32_t Avatar = 0;
    bool Online = false;
    std::int32_t OnlineApp = 0;
    OptionalTextList ProvidersAvailable;
  };

  VantuAccount(std::shared_ptr<HttpRequestFactory> requestFactory, std::shared_ptr<Tessaro::Authority> authority,
               const Identity& identity, std::shared_ptr<const ApiOptions> options);
  ~VantuAccount();
  VantuAccount(const VantuAccount&) = delete;
  VantuAccount& operator=(const VantuAccount&) = delete;

  OptionalText ID;
  AccountInfo Info;

  const OptionalText& SessionID() const { return sessionID_; }
  void SetSessionID(OptionalText value) { sessionID_ = std::move(value); }
  const OptionalText& DisplayName() const { return displayName_; }
  void SetDisplayName(OptionalText value) { displayName_ = std::move(value); }

  // Fresh details of this same account. InvalidOperationException "Mistmatched Vantu Account ID"
  // for another account's identity, nothing changed. The short code stays as constructed, and
  // requests keep the session the account was made with.
  void UpdateIdentity(const Identity& newIdentity);
  // Age code 1 marks a personal account.
  bool IsPersonalAccount() const { return Info.Age == 1; }

  const std::shared_ptr<Tessaro::Authority>& Authority() const { return authority_; }

  // The logged-in quick match (MatchmakingEndpoints.h) and the message channels (PubSubEndpoints.h).
  std::shared_ptr<Tessaro::LoggedInQuickMatch> Matchmaking_Quick;
  std::shared_ptr<Tessaro::PubSub_Read> PubSub_Read;
  std::shared_ptr<Tessaro::PubSub_Send> PubSub_Send;
  std::shared_ptr<Tessaro::PubSub_Remove> PubSub_Remove;
  std::shared_ptr<Tessaro::PubSub_Global_Read> PubSub_Global_Read;
  std::shared_ptr<Tessaro::PubSub_Global_Send> PubSub_Global_Send;
  std::shared_ptr<Tessaro::PubSub_Global_Wipe> PubSub_Global_Wipe;
  std::shared_ptr<Tessaro::Storage_Save> Storage_Save;
  std::shared_ptr<Tessaro::Storage_Load> Storage_Load;
  // The guild changes (GuildEndpoints.h).
  std::shared_ptr<Tessaro::Guild_Create> Guild_Create;
  std::shared_ptr<Tessaro::Guild_Update> Guild_Update;
  std::shared_ptr<Tessaro::Guild_Join> Guild_Join;
  std::shared_ptr<Tessaro::Guild_AcceptMember> Guild_AcceptMember;
  std::shared_ptr<Tessaro::Guild_RemoveMember> Guild_RemoveMember;
  std::shared_ptr<Tessaro::Guild_FindMembers> Guild_FindMembers;
  std::shared_ptr<Tessaro::Guild_ListMembers> Guild_ListMembers;
  std::shared_ptr<Tessaro::Guild_UpdatePermissions> Guild_UpdatePermissions;
  std::shared_ptr<Tessaro::Guild_Member_AddPermissions> Guild_Member_AddPermissions;
  std::shared_ptr<Tessaro::Guild_Member_RemovePermissions> Guild_Member_RemovePermissions;
  std::shared_ptr<Tessaro::User_SetOnline> User_SetOnline;
  std::shared_ptr<Tessaro::User_GetOnline> User_GetOnline;
  std::shared_ptr<Tessaro::User_CheckAndSetPlaySession> User_CheckAndSetPlaySession;
  std::shared_ptr<Tessaro::User_GetGamestates> User_GetGamestates;
  std::shared_ptr<Tessaro::User_Current> User_Current;
  std::shared_ptr<Tessaro::User_Update> User_Update;
  std::shared_ptr<Tessaro::User_LinkFacebook> User_LinkFacebook;
  std::shared_ptr<Tessaro::User_LinkEmail> User_LinkEmail;
  std::shared_ptr<Tessaro::User_LinkPlatform> User_LinkPlatform;
  std::shared_ptr<Tessaro::User_LinkGameCenterPlayerIDs> User_LinkGameCenterPlayerIDs;
  std::shared_ptr<Tessaro::Social_Status> Social_Status;
  std::shared_ptr<Tessaro::Social_Reconnect> Social_Reconnect;
  std::shared_ptr<Tessaro::Social_GetLeaderboard> Social_GetLeaderboard;
  std::shared_ptr<Tessaro::Friends_Request> Friends_Request;
  std::shared_ptr<Tessaro::Friends_Accept> Friends_Accept;
  std::shared_ptr<Tessaro::Friends_Cancel> Friends_Cancel;
  std::shared_ptr<Tessaro::Friends_Block> Friends_Block;
  std::shared_ptr<Tessaro::Friends_List> Friends_List;
  std::shared_ptr<Tessaro::Friends_Update> Friends_Update;
  std::shared_ptr<Tessaro::Friends_SetGameState> Friends_SetGameState;
  std::shared_ptr<Tessaro::Friends_Settings> Friends_Settings;
  std::shared_ptr<Tessaro::Utils_ESCreate> Utils_ESCreate;
  std::shared_ptr<Tessaro::Utils_ESUpdate> Utils_ESUpdate;

 private:
  OptionalText sessionID_;
  OptionalText displayName_;
  std::shared_ptr<Tessaro::Authority> authority_;
};

}  // namespace Tessaro
