// Sprites into images and renderers: fades, releases through the releaser, failures.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/ui/Image.h"
#include "src/assets/SpriteAdaptors.h"
#include "tests/assets/AssetsFixture.h"

namespace {

using engine::AssetStore;
using engine::GameObject;
using engine::Image;
using Quorbit::ResourceLoader;
using Quorbit::ResourceReleaser;

class SpriteLoadTest : public assets_test::AssetsTest {
 protected:
  // Each image gets its own object, so destroying that object ends one target without touching the
  // others. The starting alpha is the value a fade should return to.
  Image* MakeImage(const char* name, float alpha = 1.0f) {
    GameObject* go = GameObject::Create(name);
    auto* image = go->AddComponent<Image>();
    image->SetColor(engine::Color(1, 1, 1, alpha));
    return image;
  }
  // A frame runs before each reading, so out[0] is the alpha after the first frame, not the alpha
  // at the time of the call.
  std::vector<float> Alphas(Image* image, int frames) {
    std::vector<float> out;
    for (int i = 0; i < frames; ++i) {
      Frame();
      out.push_back(image->color().a);
    }
    return out;
  }
};

TEST_F(SpriteLoadTest, AnImageWithoutASpriteFadesInBySixthsToItsOldAlpha) {
  Image* image = MakeImage("Icon");
  ResourceLoader::LoadSpriteAsync("Sprites/Dot.png", image);
  EXPECT_EQ(image->color().a, 0.0f) << "hidden until the sprite arrives";
  EXPECT_EQ(image->spriteObject(), nullptr);
  // Frame 1 delivers the sprite and starts the fade; each later frame adds 1/6.
  auto alphas = Alphas(image, 8);
  ASSERT_NE(image->spriteObject(), nullptr);
  // Six steps of 1/6 reach 1 at frame 6; the last two entries check that the alpha then stays
  // there instead of climbing on.
  std::vector<float> expected = {1 / 6.f, 2 / 6.f, 3 / 6.f, 4 / 6.f, 5 / 6.f, 1.0f, 1.0f, 1.0f};
  ASSERT_EQ(alphas.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(alphas[i], expected[i], 1e-5f) << "frame " << i + 1;

  // A partly transparent image fades back to its own alpha, not to 1.
  Image* faint = MakeImage("Faint", 0.5f);
  ResourceLoader::LoadSpriteAsync("Sprites/UI/Clock.png", faint);
  // Ten frames are four more than the fade above took, so this reads the settled alpha.
  Frame(10);
  EXPECT_NEAR(faint->color().a, 0.5f, 1e-5f);
}

TEST_F(SpriteLoadTest, NoFadeCasesEndAtFullAlphaWhenTheSpriteArrives) {
  struct Case {
    const char* what;
    bool hasSprite;
    bool forceNoFade;
    bool preloaded;
    bool inactive;
  };
  for (const Case& c : {Case{"image already showing a sprite", true, false, false, false},
                        Case{"forceNoFade", false, true, false, false}, Case{"done handle", false, false, true, false},
                        Case{"inactive object", false, false, false, true}}) {
    // The handle is held for the whole case. With preloaded set, the frame on the next line
    // completes it, so the later load of the same address finds its result ready and shows it
    // without waiting.
    auto held = ResourceLoader::LoadAsync<engine::Sprite>("Sprites/UI/Clock.png");
    if (c.preloaded) Frame();
    // An alpha of 0.4 tells the outcomes apart: 0 means hidden for a fade, 0.4 means untouched,
    // and 1 means shown without a fade.
    Image* image = MakeImage(c.what, 0.4f);
    if (c.hasSprite) image->SetSprite("Sprites/Dot.png");
    if (c.inactive) image->gameObject()->SetActive(false);
    ResourceLoader::LoadSpriteAsync("Sprites/UI/Clock.png", image, c.forceNoFade);
    if (c.preloaded) {
      EXPECT_NE(image->spriteObject(), nullptr) << c.what << ": shown at once";
      EXPECT_EQ(image->color().a, 1.0f) << c.what;
    } else {
      // The inactive image has no sprite and no forceNoFade, so it is hidden like any image about
      // to fade, and only on arrival is the fade skipped. The other two cases keep their 0.4 until
      // then.
      EXPECT_EQ(image->color().a, c.inactive ? 0.0f : 0.4f) << c.what << ": the fade is prepared only without a sprite";
    }
    // One frame is enough to tell: a running fade would still be well below full alpha after its
    // first step.
    Frame();
    EXPECT_NE(image->spriteObject(), nullptr) << c.what;
    EXPECT_EQ(image->color().a, 1.0f) << c.what;
    // The test's own handle is released here and the image's goes with its object, so the next
    // case does not start with this one's references to the same sprite.
    ResourceLoader::Release(held);
    engine::DestroyImmediate(image->gameObject());
    Frame();
  }
}

TEST_F(SpriteLoadTest, DestroyedTargetsAreLeftAloneAndEmptyAddressesClearTheSprite) {
  Image* image = MakeImage("Icon");
  image->SetSprite("Sprites/Dot.png");
  // Both the address and the sprite object are set first, so that the empty load has something to
  // clear in each.
  image->SetSpriteObject(engine::Sprite::Load("Sprites/Dot.png"));
  ResourceLoader::LoadSpriteAsync("", image);
  EXPECT_EQ(image->spriteObject(), nullptr);
  EXPECT_EQ(image->sprite(), "");
  ResourceLoader::LoadSpriteAsync(Quorbit::SpriteReference(), image);
  EXPECT_EQ(image->spriteObject(), nullptr);

  ResourceLoader::LoadSpriteAsync("Sprites/Dot.png", static_cast<Image*>(nullptr));
  Image* doomed = MakeImage("Doomed");
  engine::DestroyImmediate(doomed->gameObject());
  // The pointer is used after its object was destroyed, so the loader has to notice the dead
  // target itself, before it starts a load.
  ResourceLoader::LoadSpriteAsync("Sprites/Dot.png", doomed);
  Frame();
  EXPECT_EQ(AssetStore::ActiveLoadCount(), 0u) << "nothing was loaded for a target that is gone";
}

TEST_F(SpriteLoadTest, TheTargetDestroyedWhileLoadingOrFadingIsNeverTouched) {
  Image* image = MakeImage("Icon");
  ResourceLoader::LoadSpriteAsync("Sprites/Dot.png", image);
  // After two frames the alpha is at about 2/6, so the object goes while four steps are still to
  // come; the eight frames below would run them all if the fade went on.
  Frame(2);  // fading
  engine::Destroy(image->gameObject());
  Frame(8);
  EXPECT_EQ(AssetStore::ReferenceCount("Sprites/Dot.png"), 0);
}

TEST_F(SpriteLoadTest, AFailedLoadKeepsTheSpriteAtAlphaZeroAndIsReleasedWithTheReleaser) {
  // A decoder that returns null makes every decode fail, whatever the file holds. It must be in
  // place before the load starts.
  engine::Texture2D::SetDecoder([](const std::string&, float) { return nullptr; });
  Image* image = MakeImage("Icon");
  ResourceLoader::LoadSpriteAsync("Sprites/Broken.png", image);
  Frame(3);
  EXPECT_EQ(image->spriteObject(), nullptr);
  EXPECT_EQ(image->color().a, 0.0f);
  auto* releaser = image->gameObject()->GetComponent<ResourceReleaser>();
  ASSERT_NE(releaser, nullptr);
  // The failed handle stays valid in the releaser. It still counts as a load until the object is
  // destroyed, which is why the count is read only after that.
  EXPECT_TRUE(releaser->toRelease.IsValid());
  EXPECT_EQ(releaser->toRelease.Status(), engine::AsyncOperationStatus::Failed);
  engine::Destroy(image->gameObject());
  Frame();
  EXPECT_EQ(AssetStore::ActiveLoadCount(), 0u);
}

TEST_F(SpriteLoadTest, ASecondSpriteReleasesTheFirstLoadWhenItStarts) {
  Image* image = MakeImage("Icon");
  ResourceLoader::LoadSpriteAsync("Sprites/Dot.png", image);
  ResourceLoader::LoadSpriteAsync("Sprites/UI/Clock.png", image);
  // No frame has run yet, so the release must happen inside the second call and not when the
  // second sprite arrives.
  EXPECT_EQ(AssetStore::ReferenceCount("Sprites/Dot.png"), 0) << "released when the second load started";
  Frame(8);
  ASSERT_NE(image->spriteObject(), nullptr);
  // The sprite loaded from Clock.png carries the name "Star", so the name shows which of the two
  // loads won.
  EXPECT_EQ(image->spriteObject()->name(), "Star") << "the first load's late completion did not overwrite it";
  EXPECT_EQ(AssetStore::ReferenceCount("Sprites/UI/Clock.png"), 1);
}

TEST_F(SpriteLoadTest, SpriteRenderersTakeSpritesToo) {
  GameObject* go = GameObject::Create("Renderer");
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  ResourceLoader::LoadSpriteAsync(Quorbit::SpriteReference("5151515151515151515151515151515A"), r);
  EXPECT_EQ(r->color().a, 0.0f);
  Frame(7);
  ASSERT_NE(r->sprite(), nullptr);
  // The comparison is exact, so the last step must land on the old alpha itself; a sum of rounded
  // sixths need not be precisely 1.
  EXPECT_EQ(r->color().a, 1.0f);
}

TEST_F(SpriteLoadTest, WithoutATargetFrameRateTheFadeStepsAsAtSixty) {
  // With -1 there is no frame rate to derive the step from. The fade must still end within seven
  // frames, as it does in the other tests.
  engine::Time::SetTargetFrameRate(-1);
  Image* image = MakeImage("Icon");
  ResourceLoader::LoadSpriteAsync("Sprites/Dot.png", image);
  Frame(7);
  EXPECT_EQ(image->color().a, 1.0f);
}

TEST_F(SpriteLoadTest, TheReleaserReleasesOnceWhetherTheObjectOrItsSceneGoesFirst) {
  auto scene = engine::SceneManager::CreateScene("Menu");
  // New objects go into the active scene, and the releasers are listed by scene name, so this must
  // come before the images are made.
  engine::SceneManager::SetActiveScene(scene);
  Image* a = MakeImage("A");
  Image* b = MakeImage("B");
  ResourceLoader::LoadSpriteAsync("Sprites/Dot.png", a);
  ResourceLoader::LoadSpriteAsync("Sprites/Dot.png", b);
  // Three handles in turn to one releaser: listed once, the last released once.
  ResourceLoader::LoadSpriteAsync("Sprites/UI/Clock.png", b);
  // Traced through the counts: Dot goes to 2 with both images and back to 1 when b moves to Clock.
  // This second Clock load adds a reference and releases the one before it, leaving Clock at 1.
  ResourceLoader::LoadSpriteAsync("Sprites/UI/Clock.png", b);
  Frame();
  EXPECT_EQ(ResourceReleaser::trackedReleasers()["Menu"].size(), 2u) << "a list that does not grow with every load";
  EXPECT_EQ(AssetStore::ReferenceCount("Sprites/Dot.png"), 1);
  EXPECT_EQ(AssetStore::ReferenceCount("Sprites/UI/Clock.png"), 1);

  engine::DestroyImmediate(a->gameObject());  // released now; skipped at the unload
  Frame();
  EXPECT_EQ(AssetStore::ReferenceCount("Sprites/Dot.png"), 0);
  engine::SceneManager::UnloadScene(scene);
  // This is read without a frame in between, so the unload itself must release b's handle. The
  // count would also be wrong if a's finished releaser were released again.
  EXPECT_EQ(AssetStore::ReferenceCount("Sprites/UI/Clock.png"), 0);
  EXPECT_EQ(ResourceReleaser::trackedReleasers().count("Menu"), 0u);
}

TEST_F(SpriteLoadTest, AnUnloadReleasesLoadsOfObjectsThatLiveOnAndALaterLoadRegistersAnew) {
  auto scene = engine::SceneManager::CreateScene("Menu");
  engine::SceneManager::SetActiveScene(scene);
  Image* kept = MakeImage("Kept");
  ResourceLoader::LoadSpriteAsync("Sprites/Dot.png", kept);
  Frame();
  // The move does not relist the releaser: it stays under "Menu", so unloading that scene releases
  // the load although the object lives on in "Other".
  engine::SceneManager::MoveGameObjectToScene(kept->gameObject(), engine::SceneManager::CreateScene("Other"));
  engine::SceneManager::UnloadScene(scene);
  EXPECT_EQ(AssetStore::ReferenceCount("Sprites/Dot.png"), 0) << "listed under the scene it was in";
  ResourceLoader::LoadSpriteAsync("Sprites/Dot.png", kept);
  // The unload must also clear the releaser's mark of being listed. Otherwise this load would be
  // tracked under no scene and outlive the next unload.
  EXPECT_EQ(ResourceReleaser::trackedReleasers()["Other"].size(), 1u);
}

}  // namespace
