/*
 * Maps each sign-in kind to its enumerator name.
 */
#include "engine/platform/IPlatformSignIn.h"

namespace engine {

const char* SignInKindName(SignInKind kind) {
  switch (kind) {
    case SignInKind::Facebook: return "Facebook";
    case SignInKind::GooglePlayGames: return "GooglePlayGames";
    case SignInKind::GameCenter: return "GameCenter";
    case SignInKind::Apple: return "Apple";
  }
  // Only a value outside the enumerators gets here.
  return "Facebook";
}

}  // namespace engine
