// ImageManager: atlas registration in scopes, "atlas::frame" names, the
// file fallback, lookups from the newest scope, popping a scope, the log
// lines, and the loader's picture lookups going through it.
#include "WidgetTestSupport.h"

#include "framework/LoaderServices.h"

namespace {

using ImageManagerTest = WidgetTest;

// Frames are found under the name given to load_plist joined to the frame name by "::". The sizes
// are those of the fixture pictures, so a matching size shows that the right picture came back.
TEST_F(ImageManagerTest, FramesOfARegisteredAtlasAreNamedByAtlasAndFrame) {
    ImageManager& images = ImageManager::shared();
    images.load_plist("ui.atlas.xml", "ui");
    auto button = images.sprite("ui::button.png");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->getContentSize(), eng::Size(80, 40));
    EXPECT_TRUE(images.spriteFrame("ui::panel_5.png"));
    // The bare frame name is no picture of the manager, nor a file.
    EXPECT_FALSE(images.spriteFrame("button.png"));
    EXPECT_FALSE(images.sprite("button.png"));
    EXPECT_TRUE(logged("Sprite with resource [button.png] not created."));
    // The texture of the atlas, by its descriptor path.
    ASSERT_TRUE(images.textureForPLIST("ui.atlas.xml"));
    // Compares pointers: the sprite draws from the atlas texture itself, not from a copy of it.
    EXPECT_EQ(images.textureForPLIST("ui.atlas.xml"), button->getTexture());
    EXPECT_FALSE(images.textureForPLIST("other.atlas.xml"));
    EXPECT_TRUE(logged("texture for plist[other.atlas.xml] not found"));
}

TEST_F(ImageManagerTest, AnAtlasWithoutNameIsNamedByItsPathAndFilesAreTheFallback) {
    ImageManager& images = ImageManager::shared();
    // With an empty name the whole descriptor path, extension included, becomes the part before
    // "::".
    images.load_plist("ui.atlas.xml", "");
    EXPECT_TRUE(images.sprite("ui.atlas.xml::button_on.png"));
    // No atlas holds this name, so only the file can supply the picture. The pointer check below
    // shows that the file gives one shared texture.
    auto plain = images.sprite("plain.png");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->getContentSize(), eng::Size(16, 12));
    EXPECT_EQ(images.texture("plain.png"), plain->getTexture());
    EXPECT_FALSE(images.sprite("missing.png"));
    EXPECT_TRUE(logged("Sprite with resource [missing.png] not created."));
}

TEST_F(ImageManagerTest, ALevelScopeAddsFramesAndDropsThemWhenPopped) {
    ImageManager& images = ImageManager::shared();
    images.load_plist("ui.atlas.xml", "ui");
    images.push();
    // The base scope counts too: one scope before push(), two after it.
    EXPECT_EQ(images.getScopeCount(), 2u);
    images.load_plist("level.atlas.xml", "level");
    // Both scopes answer; the two atlases share the bare name "button.png".
    ASSERT_TRUE(images.sprite("level::tower.png"));
    ASSERT_TRUE(images.sprite("ui::button.png"));
    EXPECT_EQ(images.sprite("ui::button.png")->getContentSize(), eng::Size(80, 40));
    EXPECT_EQ(images.sprite("level::button.png")->getContentSize(), eng::Size(16, 16));
    eng::Texture2D* levelTexture = images.textureForPLIST("level.atlas.xml");
    ASSERT_TRUE(levelTexture);
    // The engine cache keys a texture by the full path of its image, not by the atlas descriptor.
    // The key is kept in a variable because it is needed again after the pop.
    const std::string levelKey = eng::FileUtils::getInstance().fullPathForFilename("level.png");
    EXPECT_EQ(eng::TextureCache::getInstance().getTextureForKey(levelKey), levelTexture);

    EXPECT_TRUE(images.hasAtlas("ui"));
    EXPECT_TRUE(images.hasAtlas("level"));

    images.pop();
    EXPECT_EQ(images.getScopeCount(), 1u);
    EXPECT_FALSE(images.hasAtlas("level"));
    EXPECT_FALSE(images.spriteFrame("level::tower.png"));
    EXPECT_TRUE(images.spriteFrame("ui::button.png"));
    // Popping has to release the level texture from the engine cache as well as the frames, or
    // level pictures would stay in memory. The texture of the base scope must survive.
    EXPECT_FALSE(eng::TextureCache::getInstance().getTextureForKey(levelKey));
    EXPECT_TRUE(eng::TextureCache::getInstance().getTextureForKey(eng::FileUtils::getInstance().fullPathForFilename("ui.png")));

    // The base scope stays, emptied, when it is popped too.
    images.pop();
    EXPECT_EQ(images.getScopeCount(), 1u);
    EXPECT_FALSE(images.spriteFrame("ui::button.png"));
    // Emptying the base scope also forgets that "ui" was read. Otherwise this second load would be
    // ignored as a duplicate and the frame would stay missing.
    images.load_plist("ui.atlas.xml", "ui");
    EXPECT_TRUE(images.spriteFrame("ui::button.png"));
}

TEST_F(ImageManagerTest, TheNewestScopeAnswersFirstAndAnAtlasNameIsReadOncePerScope) {
    ImageManager& images = ImageManager::shared();
    images.load_plist("ui.atlas.xml", "pack");
    images.load_plist("level.atlas.xml", "pack");  // same name in the same scope: ignored
    EXPECT_EQ(images.sprite("pack::button.png")->getContentSize(), eng::Size(80, 40));
    EXPECT_FALSE(images.spriteFrame("pack::tower.png"));
    images.push();
    images.load_plist("level.atlas.xml", "pack");
    // The size tells which atlas answered: 80x40 is the button of ui.atlas.xml, 16x16 that of
    // level.atlas.xml. The newer scope hides the older "pack" until pop() uncovers it again.
    EXPECT_EQ(images.sprite("pack::button.png")->getContentSize(), eng::Size(16, 16));
    EXPECT_TRUE(images.spriteFrame("pack::tower.png"));
    images.pop();
    EXPECT_EQ(images.sprite("pack::button.png")->getContentSize(), eng::Size(80, 40));
}

TEST_F(ImageManagerTest, RegistrationLeavesTheEngineFrameCacheAsItWas) {
    eng::SpriteFrameCache& cache = eng::SpriteFrameCache::getInstance();
    // A precondition: had the engine cache already held this file, the checks after the load would
    // prove nothing.
    ASSERT_FALSE(cache.isFileLoaded("level.atlas.xml"));
    ImageManager::shared().load_plist("level.atlas.xml", "level");
    EXPECT_FALSE(cache.isFileLoaded("level.atlas.xml"));
    EXPECT_FALSE(cache.getSpriteFrameByName("tower.png"));
}

TEST_F(ImageManagerTest, ABrokenAtlasRegistersNothing) {
    ImageManager& images = ImageManager::shared();
    // A missing descriptor is survived: later lookups give null, as for a name that was never
    // registered.
    images.load_plist("no-such.atlas.xml", "broken");
    EXPECT_FALSE(images.spriteFrame("broken::button.png"));
    EXPECT_FALSE(images.textureForPLIST("no-such.atlas.xml"));
}

TEST_F(ImageManagerTest, TheLoaderFindsPicturesThroughTheManagerOnceItExists) {
    // Nothing has called shared() in this test yet, so the loader has no manager to ask and finds
    // no picture.
    EXPECT_FALSE(loaderServices::spriteFrame("ui::button.png"));
    ImageManager::shared().load_plist("ui.atlas.xml", "ui");
    EXPECT_TRUE(loaderServices::spriteFrame("ui::button.png"));
    auto node = xmlLoader::load_node("sprite_layout.xml");
    ASSERT_TRUE(node);
    EXPECT_EQ(node->getContentSize(), eng::Size(80, 40));
    // After destroy() the loader must stop asking the manager. A hook left behind would reach into
    // a destroyed object.
    ImageManager::destroy();
    EXPECT_FALSE(loaderServices::spriteFrame("ui::button.png"));
}

}  // namespace
