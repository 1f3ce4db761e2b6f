/*
 * Runs the lobby flows as coroutines over the client's matchmaking operations. The static entry
 * points pass to VantuLobbyFactory, whose public methods take a Client snapshot from the Api and
 * start the matching coroutine; that one awaits the service calls and wraps the returned model in
 * a VantuLobby. An existing lobby uses the same operations to leave, migrate and rejoin. The
 * parameters object is shared between caller, flow and lobby, so a change to its buckets is seen
 * by all of them.
 */
#include "src/backend/lobbies/VantuLobby.h"

#include "src/backend/endpoints/Api.h"
#include "src/backend/endpoints/MatchmakingEndpoints.h"
#include "src/backend/transport/InternetException.h"
#include "src/foundation/Exceptions.h"

namespace Tessaro {

namespace {

void RequireParameters(const VantuLobby::Parameters& parameters) {
  if (!parameters) throw Quorbit::ArgumentNullException("parameters");
}

bool Contains(const std::optional<std::string>& text, const char* part) {
  return text && text->find(part) != std::string::npos;
}

}  // namespace

// The factory methods calling this are plain functions, so the Api is read before their coroutine
// starts. The coroutine then holds shared_ptr copies and a bare Api pointer, which the flows only
// pass on to the new lobby.
VantuLobby::Client VantuLobby::ClientOf(Api& vantu) { return Client{&vantu, vantu.Matchmaking, vantu.RequestFactory()}; }

VantuLobby::VantuLobby(Api& vantu, LobbyModel model, Parameters parameters)
    : VantuLobby(ClientOf(vantu), std::move(model), std::move(parameters)) {}

VantuLobby::VantuLobby(const Client& client, LobbyModel model, Parameters parameters)
    : vantu_(client.vantu),
      operations_(client.operations),
      transport_(client.transport),
      model_(std::move(model)),
      parameters_(std::move(parameters)) {}

engine::Task<VantuLobby::Result> VantuLobby::Find(Api& vantu, Parameters parameters, engine::CancellationToken token) {
  return VantuLobbyFactory::Find(vantu, std::move(parameters), std::move(token));
}
engine::Task<VantuLobby::Result> VantuLobby::Create(Api& vantu, Parameters parameters,
                                                    engine::CancellationToken token) {
  return VantuLobbyFactory::Create(vantu, std::move(parameters), std::move(token));
}
engine::Task<VantuLobby::Result> VantuLobby::FindOrCreate(Api& vantu, Parameters parameters,
                                                          engine::CancellationToken token) {
  return VantuLobbyFactory::FindOrCreate(vantu, std::move(parameters), std::move(token));
}
engine::Task<VantuLobby::Result> VantuLobby::Join(std::string lobbyID, Api& vantu, Parameters parameters,
                                                  engine::CancellationToken token) {
  return VantuLobbyFactory::Join(std::move(lobbyID), vantu, std::move(parameters), std::move(token));
}

// Meant to be called inside a catch block and followed by a bare throw, so that an unrecognised
// error continues unchanged. Matching is by substring of the reason or the type, and the not-found
// tests come first, so an error that fits both groups counts as not found.
void VantuLobby::RethrowAsVantuLobbyException(const InvalidRequestException& error) {
  const std::optional<std::string> reason = error.Details ? std::optional(error.Details->Reason) : std::nullopt;
  if (Contains(reason, "doesn't exist") || Contains(error.Type, "ERR_MATCHMAKING_NO_MATCH") ||
      Contains(error.Type, "ERR_MATCHMAKING_ADD_PLAYER_ERROR_MISSING"))
    throw NotFoundException();
  if (Contains(reason, "match is full") || Contains(error.Type, "ERR_MATCHMAKING_ADD_PLAYER_REASON_-5"))
    throw FullException();
}

// The lobby must already be owned by a shared_ptr, or shared_from_this throws std::bad_weak_ptr.
// The coroutine is static and takes self by value, so its frame keeps the lobby alive across the
// await.
engine::Task<> VantuLobby::Leave() { return LeaveOf(shared_from_this()); }

engine::Task<> VantuLobby::LeaveOf(std::shared_ptr<VantuLobby> self) {
  auto leave = self->operations_->Leave->Call(self->model_.ID, self->model_.PlayerGlobalID);
  (void)co_await leave;  // named first: see Task.h
}

engine::Task<std::vector<std::string>> VantuLobby::Purge() { return operations_->Purge->Call(model_.ID); }

engine::Task<bool> VantuLobby::Delete() { return operations_->Delete->Call(model_.ID); }

engine::Task<> VantuLobby::Migrate(std::string newBucket) { return MigrateOf(shared_from_this(), std::move(newBucket)); }

engine::Task<> VantuLobby::MigrateOf(std::shared_ptr<VantuLobby> self, std::string newBucket) {
  auto migrate = self->operations_->Migrate->Call(self->model_.ID, self->parameters_->Bucket.value_or("unknown"),
                                                  newBucket);
  (void)co_await migrate;  // the service's flag is not examined
  // Reached only if the call did not throw, so a failed migration leaves the buckets as they were.
  // SetBucket also replaces the search buckets, in the parameters object shared with whoever
  // passed it in.
  self->parameters_->SetBucket(newBucket);
}

engine::Task<> VantuLobby::Rejoin() { return RejoinOf(shared_from_this()); }

engine::Task<> VantuLobby::RejoinOf(std::shared_ptr<VantuLobby> self) {
  try {
    // The one-shot time-out and the leave start in one step, so the short wait governs the leave.
    self->transport_->SetTimeoutForNextRequest(Quorbit::TimeSpan::FromSeconds(2));
    auto leave = self->operations_->Leave->Call(self->model_.ID, self->model_.PlayerGlobalID);
    (void)co_await leave;
    // Sent only after the leave has completed; if the leave throws, no join follows.
    auto join = self->operations_->Join->Call(self->model_.ID, *self->parameters_);
    LobbyModel joined = co_await join;
    // The model is replaced last, so a failed leave or join keeps the former one, ID and player
    // fields included.
    self->model_ = std::move(joined);
  } catch (const InvalidRequestException& e) {
    RethrowAsVantuLobbyException(e);
    throw;
  }
}

engine::Task<VantuLobby::Result> VantuLobbyFactory::Find(Api& vantu, Parameters parameters,
                                                         engine::CancellationToken token) {
  return FindWith(VantuLobby::ClientOf(vantu), std::move(parameters), std::move(token));
}
engine::Task<VantuLobby::Result> VantuLobbyFactory::Create(Api& vantu, Parameters parameters,
                                                           engine::CancellationToken) {
  return CreateWith(VantuLobby::ClientOf(vantu), std::move(parameters));
}
engine::Task<VantuLobby::Result> VantuLobbyFactory::FindOrCreate(Api& vantu, Parameters parameters,
                                                                 engine::CancellationToken token) {
  return FindOrCreateWith(VantuLobby::ClientOf(vantu), std::move(parameters), std::move(token));
}
engine::Task<VantuLobby::Result> VantuLobbyFactory::Join(std::string lobbyID, Api& vantu, Parameters parameters,
                                                         engine::CancellationToken token) {
  return JoinWith(std::move(lobbyID), VantuLobby::ClientOf(vantu), std::move(parameters), std::move(token));
}

// Repeats search and join until a join succeeds or ExpandSearchBuckets declines. For example,
// bucket "a" yields nothing, the callback appends "b" and returns true, and the next round
// searches "a" and "b"; if that fails too and the callback returns false, NotFoundException ends
// the flow.
engine::Task<VantuLobby::Result> VantuLobbyFactory::FindWith(Client client, Parameters parameters,
                                                             engine::CancellationToken token) {
  RequireParameters(parameters);
  const auto operations = client.operations;
  while (true) {
    auto find = operations->Find->Call(*parameters);
    const MatchmakingFindResponse found = co_await find;  // named first: see Task.h
    // Checked between search and join, so a flow cancelled during the search does not take a
    // place. A successful join is returned without another check.
    token.ThrowIfCancellationRequested();
    if (found.Success) {
      std::optional<LobbyModel> joined;
      try {
        auto join = operations->Join->Call(found.LobbyID, *parameters);
        joined = co_await join;
      } catch (const InvalidRequestException&) {
        // Refused (full, gone): as good as not found; the search may go on.
      }
      // The constructor taking a Client is private, so make_shared could not call it; this class
      // reaches it as a friend.
      if (joined) co_return std::shared_ptr<VantuLobby>(new VantuLobby(client, std::move(*joined), parameters));
    }
    const auto& expand = parameters->ExpandSearchBuckets;
    // Calling an empty function would throw std::bad_function_call, so that is tested first. The
    // callback edits the shared parameters directly, and buckets it adds stay there after the flow
    // ends.
    if (!expand || !expand(parameters->SearchBuckets)) throw VantuLobby::NotFoundException();
  }
}

engine::Task<VantuLobby::Result> VantuLobbyFactory::CreateWith(Client client, Parameters parameters) {
  RequireParameters(parameters);
  auto create = client.operations->Create->Call(*parameters);
  LobbyModel created = co_await create;  // named first: see Task.h
  co_return std::shared_ptr<VantuLobby>(new VantuLobby(client, std::move(created), parameters));
}

engine::Task<VantuLobby::Result> VantuLobbyFactory::FindOrCreateWith(Client client, Parameters parameters,
                                                                     engine::CancellationToken token) {
  RequireParameters(parameters);
  try {
    auto find = FindWith(client, parameters, token);
    Result lobby = co_await find;
    co_return lobby;
  } catch (const VantuLobby::NotFoundException&) {
    // Exactly this failure turns into a create; network, service errors and cancellation end here.
  }
  // A co_await is not allowed inside a catch handler, so the create comes after it. The token
  // reaches only the find.
  auto create = CreateWith(client, parameters);
  Result lobby = co_await create;
  co_return lobby;
}

engine::Task<VantuLobby::Result> VantuLobbyFactory::JoinWith(std::string lobbyID, Client client, Parameters parameters,
                                                             engine::CancellationToken token) {
  RequireParameters(parameters);
  const auto operations = client.operations;
  try {
    auto info = operations->GetInfo->Call(lobbyID);
    const LobbyModel lobby = co_await info;  // named first: see Task.h
    token.ThrowIfCancellationRequested();
    // Tested on the fetched lobby before joining, so an unsuitable one is not joined. The
    // NotCompatibleException raised here is not an InvalidRequestException and passes the handler
    // below untouched.
    parameters->ThrowIfNotCompatible(lobby);
    auto join = operations->Join->Call(lobbyID, *parameters);
    LobbyModel joined = co_await join;
    co_return std::shared_ptr<VantuLobby>(new VantuLobby(client, std::move(joined), parameters));
  } catch (const InvalidRequestException& e) {
    VantuLobby::RethrowAsVantuLobbyException(e);
    throw;
  }
}

}  // namespace Tessaro
