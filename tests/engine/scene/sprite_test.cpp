/*
 * Checks how sprites take their texture, rectangle, trim and size from textures, cached images and
 * sprite frames, and how batch nodes accept and track them. Textures are built in memory by the
 * fixture, so no image files are needed, and cached entries are registered under made-up names.
 * Sprites from the factories are plain pointers that live through the autorelease pool or their
 * parent; a RefPtr is used where one must outlive a removal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../scene_test_support.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

using namespace engine;
using Names = std::vector<std::string>;

namespace {

class SpriteTest : public scene_test::EngineTest {
protected:
    // The caches are shared singletons, so they are emptied here to keep names added by one test
    // from being found by the next.
    void TearDown() override {
        SpriteFrameCache::shared().removeSpriteFrames();
        TextureCache::shared().removeAllTextures();
        EngineTest::TearDown();
    }
    // Makes an opaque white texture of w by h pixels. The scale is pixels per point, so 64 by 32
    // at scale 2 measures 32 by 16 points.
    static RefPtr<Texture2D> texture(int w, int h, float scale = 1.0f) {
        auto image = std::make_shared<Image>();
        image->width = w;
        image->height = h;
        // Four bytes a pixel; the cast comes first so that the product is computed in size_t and
        // not in int.
        image->rgba.assign(static_cast<std::size_t>(w) * h * 4, 0xff);
        return Texture2D::create(image, scale);
    }
};

Names tagsOf(const Node* parent) {
    Names out;
    for (const Node* c : parent->getChildren()) out.push_back(std::to_string(c->getTag()));
    return out;
}

}  // namespace

TEST_F(SpriteTest, SizeFollowsTheTextureOrItsRectangleInPoints) {
    RefPtr<Texture2D> tex = texture(64, 32, 2.0f);
    Sprite* whole = Sprite::createWithTexture(tex.get());
    EXPECT_EQ(whole->getContentSize(), Size(32, 16));
    EXPECT_EQ(whole->getAnchorPoint(), Point(0.5f, 0.5f));
    // The rectangle is already in points, so the texture's scale of 2 does not change the 10 by 6
    // size.
    Sprite* part = Sprite::createWithTexture(tex.get(), Rect(4, 4, 10, 6));
    EXPECT_EQ(part->getContentSize(), Size(10, 6));
    EXPECT_EQ(part->getTextureRect(), Rect(4, 4, 10, 6));

    // A sprite without a texture is valid and has zero size until a rectangle is set.
    Sprite* empty = Sprite::create();
    EXPECT_EQ(empty->getTexture(), nullptr);
    EXPECT_EQ(empty->getContentSize(), Size());
    // Texture and rectangle set later.
    empty->setTexture(tex.get());
    empty->setTextureRect(Rect(0, 0, 8, 9));
    EXPECT_EQ(empty->getTexture(), tex.get());
    EXPECT_EQ(empty->getContentSize(), Size(8, 9));
}

// Each factory returns null instead of an empty sprite, so callers must check before using the
// result.
TEST_F(SpriteTest, MissingImageOrFrameGivesNoSprite) {
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(Sprite::create("no_such_image.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("no_such_frame.png"), nullptr);
    EXPECT_EQ(SpriteBatchNode::create("no_such_image.png"), nullptr);
}

TEST_F(SpriteTest, CreatesFromCachedImagesAndFrameNames) {
    Image pixels;
    pixels.width = 20;
    pixels.height = 10;
    pixels.rgba.assign(20 * 10 * 4, 0);
    // Registers the pixels under a name, which lets Sprite::create find them without reading a
    // file.
    Texture2D* cached = TextureCache::shared().addImage("made.png", pixels);
    Sprite* fromFile = Sprite::create("made.png");
    // ASSERT stops the test here, since the next lines would dereference a null sprite.
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->getTexture(), cached);
    EXPECT_EQ(fromFile->getContentSize(), Size(20, 10));

    SpriteFrameCache::shared().addSpriteFrame(SpriteFrame::create(cached, Rect(2, 2, 5, 5)), "dot.png");
    Sprite* fromFrame = Sprite::createWithSpriteFrameName("dot.png");
    ASSERT_NE(fromFrame, nullptr);
    EXPECT_EQ(fromFrame->getTextureRect(), Rect(2, 2, 5, 5));
}

// The rectangle is the trimmed part in the texture, and its size is given upright even when the
// frame is stored rotated. The offset moves the centre of that part away from the centre of the
// original size.
struct FrameCase {
    const char* name;
    Rect rect;
    bool rotated;
    Point offset;
    Size original;
    Size contentSize;
    Point offsetPosition;         // unflipped
    Point flippedOffsetPosition;  // flipped in x and y
};

class SpriteFrames : public SpriteTest, public ::testing::WithParamInterface<FrameCase> {};

// The offset position is (original - rect) / 2 + offset, and flipping negates the offset. Trimmed:
// (50 - 30) / 2 + 5 = 15 and (60 - 40) / 2 - 3 = 7; flipped, 10 - 5 = 5 and 10 + 3 = 13.
TEST_P(SpriteFrames, ContentSizeIsTheUntrimmedSize) {
    const FrameCase& c = GetParam();
    RefPtr<Texture2D> tex = texture(128, 128);
    SpriteFrame* frame = SpriteFrame::create(tex.get(), c.rect, c.rotated, c.offset, c.original);
    Sprite* s = Sprite::createWithSpriteFrame(frame);
    EXPECT_EQ(s->getContentSize(), c.contentSize);
    EXPECT_EQ(s->getTextureRect(), c.rect);
    EXPECT_EQ(s->isTextureRectRotated(), c.rotated);
    EXPECT_EQ(s->getOffsetPosition(), c.offsetPosition);
    EXPECT_TRUE(s->isFrameDisplayed(frame));
    s->setFlipX(true);
    s->setFlipY(true);
    EXPECT_EQ(s->getOffsetPosition(), c.flippedOffsetPosition);
    EXPECT_TRUE(s->isFlipX() && s->isFlipY());

    // The sprite is still flipped here, yet the frame must carry the unflipped offset. In the
    // Untrimmed case no original size was given, so the frame reports the rectangle's 30 by 40.
    SpriteFrame* shown = s->displayFrame();
    EXPECT_EQ(shown->rect(), c.rect);
    EXPECT_EQ(shown->offset(), c.offset);
    EXPECT_EQ(shown->originalSize(), c.contentSize);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteFrames,
    ::testing::Values(
        FrameCase{"Untrimmed", {0, 0, 30, 40}, false, {0, 0}, {}, {30, 40}, {0, 0}, {0, 0}},
        FrameCase{"Trimmed", {10, 10, 30, 40}, false, {5, -3}, {50, 60}, {50, 60}, {15, 7}, {5, 13}},
        FrameCase{"RotatedAndTrimmed", {0, 0, 20, 10}, true, {-2, 1}, {24, 14}, {24, 14}, {0, 3}, {4, 1}}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

TEST_F(SpriteTest, DisplayFrameSwitchesTextureRectangleAndTrim) {
    RefPtr<Texture2D> a = texture(16, 16), b = texture(64, 64);
    Sprite* s = Sprite::createWithTexture(a.get());
    SpriteFrame* frame = SpriteFrame::create(b.get(), Rect(8, 8, 10, 10), false, Point(1, 1), Size(20, 20));
    EXPECT_FALSE(s->isFrameDisplayed(frame));
    s->setDisplayFrame(frame);
    EXPECT_EQ(s->getTexture(), b.get());
    EXPECT_EQ(s->getContentSize(), Size(20, 20));
    EXPECT_TRUE(s->isFrameDisplayed(frame));
    // A plain rectangle afterwards has no trim.
    s->setTextureRect(Rect(0, 0, 4, 4));
    // The frame had put the offset at (20 - 10) / 2 + 1 = 6 on both axes, and it must not linger.
    EXPECT_EQ(s->getOffsetPosition(), Point());
}

TEST_F(SpriteTest, BlendFunctionIsPerSprite) {
    RefPtr<Texture2D> tex = texture(4, 4);
    Sprite* hole = Sprite::createWithTexture(tex.get());
    Sprite* plain = Sprite::createWithTexture(tex.get());
    hole->setBlendFunc(BlendFunc{blend::kDstColor, blend::kOne});
    // Literal values pin the numbers behind the blend constants, which comparing with the
    // constants would not.
    EXPECT_EQ(hole->getBlendFunc().src, 0x0306u);
    EXPECT_EQ(hole->getBlendFunc().dst, 1u);
    // Both sprites share one texture, so this shows that the setting is not stored there.
    EXPECT_EQ(plain->getBlendFunc(), BlendFunc());
}

TEST_F(SpriteTest, BatchNodeGrowsAndTakesNegativeZAndNestedSprites) {
    RefPtr<Texture2D> tex = texture(32, 32);
    RefPtr<SpriteBatchNode> batch(SpriteBatchNode::createWithTexture(tex.get(), 2));
    EXPECT_EQ(batch->getCapacity(), 2u);
    // The z runs from -2 to 2 and the tag from 0 to 4, so the drawing order equals the tag order.
    for (int i = 0; i < 5; ++i) batch->addChild(Sprite::createWithTexture(tex.get()), i - 2, i);
    EXPECT_EQ(batch->getChildrenCount(), 5u);
    // Only a lower bound is checked, which leaves the growth step open.
    EXPECT_GE(batch->getCapacity(), 5u);
    EXPECT_EQ(tagsOf(batch.get()), (Names{"0", "1", "2", "3", "4"}));

    Sprite* parent = static_cast<Sprite*>(batch->getChildByTag(2));
    Sprite* nested = Sprite::createWithTexture(tex.get());
    parent->addChild(nested);
    Sprite* deeper = Sprite::createWithTexture(tex.get());
    nested->addChild(deeper);
    EXPECT_EQ(deeper->getBatchNode(), batch.get());
    // Nested sprites take up room as well: five children plus two descendants make seven, though
    // the children count stays at five.
    EXPECT_GE(batch->getCapacity(), 7u);

    // Only sprites of the batch node's texture are taken, at any depth.
    RefPtr<Texture2D> other = texture(8, 8);
    batch->addChild(Node::create());
    batch->addChild(Sprite::createWithTexture(other.get()));
    nested->addChild(Sprite::createWithTexture(other.get()));
    // The three refused nodes leave both counts as they were: five direct children, and deeper
    // alone under nested.
    EXPECT_EQ(batch->getChildrenCount(), 5u);
    EXPECT_EQ(nested->getChildrenCount(), 1u);

    // A nested sprite is visited through its batch node like any child.
    batch->setPosition(100, 0);
    parent->setPosition(10, 0);
    batch->visit(nullptr);
    // The offsets of the batch node and of the parent must both reach a sprite two levels below
    // that parent.
    EXPECT_EQ(deeper->getVisitTransform(), deeper->nodeToWorldTransform());
}

// The child is never moved itself, so its batch node shows whether each change is passed down the
// subtree.
TEST_F(SpriteTest, SpritesMoveBetweenBatchNodesAndOtherParents) {
    RefPtr<Texture2D> tex = texture(32, 32);
    RefPtr<SpriteBatchNode> batch(SpriteBatchNode::createWithTexture(tex.get()));
    RefPtr<Node> plain(Node::create());
    RefPtr<Sprite> s(Sprite::createWithTexture(tex.get()));
    Sprite* child = Sprite::createWithTexture(tex.get());
    s->addChild(child);
    EXPECT_EQ(s->getBatchNode(), nullptr);

    batch->addChild(s.get());
    EXPECT_EQ(s->getBatchNode(), batch.get());
    EXPECT_EQ(child->getBatchNode(), batch.get());

    s->removeFromParentAndCleanup(false);
    plain->addChild(s.get());
    EXPECT_EQ(s->getBatchNode(), nullptr);
    EXPECT_EQ(child->getBatchNode(), nullptr);

    s->removeFromParentAndCleanup(false);
    batch->addChild(s.get(), -1);
    EXPECT_EQ(child->getBatchNode(), batch.get());
    EXPECT_EQ(batch->getChildren()[0], s.get());
}
