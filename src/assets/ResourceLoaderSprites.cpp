// Sprites straight into a UI image or a sprite renderer, with a short fade-in and release with
// the target's object.
#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "src/assets/ResourceReleaser.h"
#include "src/assets/SpriteAdaptors.h"
#include "src/foundation/CoroutineRunner.h"

namespace Quorbit {

using engine::Sprite;

// A sprite object takes precedence over the address; the address is loaded only when no object is
// set.
std::shared_ptr<Sprite> ResourceLoader::ImageAdaptor::sprite() const {
  if (!image) return nullptr;
  if (image->spriteObject()) return image->spriteObject();
  return image->sprite().empty() ? nullptr : Sprite::Load(image->sprite());
}

void ResourceLoader::ImageAdaptor::SetSprite(std::shared_ptr<Sprite> s) {
  if (!image) return;
  // The address has to go as well, or sprite() would fall back to it and still report a sprite.
  if (!s) image->SetSprite({});
  image->SetSpriteObject(std::move(s));
}

namespace {
// A null component becomes a null target, which Usable rejects, so the overloads below need no
// check of their own.
ResourceLoader::SpriteTarget ForImage(engine::Image* image) {
  return image ? std::make_shared<ResourceLoader::ImageAdaptor>(image) : nullptr;
}
ResourceLoader::SpriteTarget ForRenderer(engine::SpriteRenderer* renderer) {
  return renderer ? std::make_shared<ResourceLoader::SpriteRendererAdaptor>(renderer) : nullptr;
}
bool Usable(const ResourceLoader::SpriteTarget& t) { return t && t->IsValid(); }
}  // namespace

void ResourceLoader::LoadSpriteAsync(std::string_view address, engine::Image* image, bool forceNoFade) {
  LoadSpriteAsync(address, ForImage(image), forceNoFade);
}
void ResourceLoader::LoadSpriteAsync(std::string_view address, engine::SpriteRenderer* renderer, bool forceNoFade) {
  LoadSpriteAsync(address, ForRenderer(renderer), forceNoFade);
}
void ResourceLoader::LoadSpriteAsync(const SpriteReference& reference, engine::Image* image, bool forceNoFade) {
  LoadSpriteAsync(reference, ForImage(image), forceNoFade);
}
void ResourceLoader::LoadSpriteAsync(const SpriteReference& reference, engine::SpriteRenderer* renderer,
                                     bool forceNoFade) {
  LoadSpriteAsync(reference, ForRenderer(renderer), forceNoFade);
}

void ResourceLoader::LoadSpriteAsync(std::string_view address, SpriteTarget target, bool forceNoFade) {
  if (!Usable(target)) return;
  if (address.empty()) {
    target->SetSprite(nullptr);
    return;
  }
  // LoadAsync returns a handle, so this picks the handle overload, where the release and the fade
  // are set up.
  LoadSpriteAsync(LoadAsync<Sprite>(address), std::move(target), forceNoFade);
}

void ResourceLoader::LoadSpriteAsync(const SpriteReference& reference, SpriteTarget target, bool forceNoFade) {
  if (!Usable(target)) return;
  if (!reference.RuntimeKeyIsValid()) {
    target->SetSprite(nullptr);
    return;
  }
  LoadSpriteAsync(LoadAsync<Sprite>(reference), std::move(target), forceNoFade);
}

void ResourceLoader::LoadSpriteAsync(AsyncOperationHandle<Sprite> handle, SpriteTarget target, bool forceNoFade) {
  if (!Usable(target)) return;  // the handle stays the caller's
  engine::GameObject* go = target->gameObject();
  // Registered first: the previous load of this object goes now, not when the new one arrives,
  // and its pending completion no longer touches the target.
  auto* releaser = go->GetComponent<ResourceReleaser>();
  // The releaser is added on first use and then reused, so one object owns at most one sprite load
  // at a time.
  if (!releaser) releaser = go->AddComponent<ResourceReleaser>();
  releaser->ReleaseOnDestroy(handle);
  // A sprite that is already loaded is shown in this same call, at full alpha and without a fade.
  if (handle.IsDone()) {
    OnSpriteLoaded(handle, target, false, 1.0f);
    return;
  }
  bool fadeIn = false;
  if (!forceNoFade) {
    auto shown = target->sprite();
    // A sprite without a texture counts as showing nothing. Replacing a visible sprite does not
    // fade, so the old one stays up until the new one arrives.
    fadeIn = !shown || !shown->texture();
  }
  engine::Color c = target->color();
  // Read before the alpha is zeroed, because the fade has to climb back to this value.
  const float oldAlpha = c.a;
  if (fadeIn) {
    c.a = 0.0f;
    target->SetColor(c);
  }
  // The lambda keeps the adaptor alive, but the adaptor holds its component through a Ref, so the
  // component may be gone by then; OnSpriteLoaded checks again.
  handle.OnCompleted([target, fadeIn, oldAlpha](const AsyncOperationHandle<Sprite>& h) {
    OnSpriteLoaded(h, target, fadeIn, oldAlpha);
  });
}

void ResourceLoader::OnSpriteLoaded(const AsyncOperationHandle<Sprite>& handle, const SpriteTarget& target, bool fadeIn,
                                    float toAlpha) {
  if (!Succeeded(handle) || !Usable(target)) return;
  target->SetSprite(handle.Result());
  engine::GameObject* go = target->gameObject();
  // The fade runs only on an object active in the hierarchy.
  if (fadeIn && go && go->activeInHierarchy()) {
    CoroutineRunner::Run(FadeIn(target, toAlpha, 0.1f));
  } else {
    // Without this, an object that is inactive when its sprite arrives would keep the alpha of 0
    // set when the load began.
    engine::Color c = target->color();
    c.a = 1.0f;
    target->SetColor(c);
  }
}

engine::Routine ResourceLoader::FadeIn(SpriteTarget target, float toAlpha, float time) {
  if (!Usable(target)) co_return;
  // The engine's default frame rate is -1 (as fast as possible): step as at 60 then, or the
  // fade would never end.
  const int rate = engine::Time::targetFrameRate() > 0 ? engine::Time::targetFrameRate() : 60;
  // At a rate of 60 and a time of 0.1 the step is about 0.167, so a fade from 0 to 1 takes about
  // six frames; at 30 it is about 0.333, so about three.
  const float step = (1.0f / static_cast<float>(rate)) / time;
  engine::Color c = target->color();
  while (c.a < toAlpha) {
    // The clamp lands the last step exactly on toAlpha, which ends the loop: 0.9 plus 0.167
    // becomes 1, not 1.067.
    c.a = std::clamp(c.a + step, 0.0f, toAlpha);
    // Checked on every pass, since the target can be destroyed while the routine waits for the
    // next frame.
    if (!Usable(target)) co_return;
    target->SetColor(c);
    co_yield engine::WaitForNextFrame{};
  }
}

}  // namespace Quorbit
