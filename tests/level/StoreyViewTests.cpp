/*
 * Checks by geometry, without comparing pictures, that each storey reads well on a phone screen.
 * The test places the real camera for nine porter positions per candidate floor, projects the
 * number, stairs and labels to screen rectangles and compares them with the room strip's. What
 * hides the number is found in the world instead, by testing the line from the eye to the number
 * against each renderer's box. Floors and storeys are switched on for their turn and put back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIEventSystem.h"
#include "framework/ui/InGameUI.h"
#include "game/core/StoreyLayers.h"
#include "game/floors/Floor.h"
#include "game/rooms/RoomNumbersScrollUI.h"
#include "level/GameScreenshotTest.h"
#include "level/PhoneScreenGameTest.h"
#include "level/hotel/CameraRigBuilder.h"
#include "level/hotel/FollowPorter.h"
#include "level/hotel/HotelLevel.h"

namespace Halcyra::Level {
namespace {

using Engine::GameObject;
using Engine::ScreenRect;
using Engine::Vector3;
using GamePlay::FloorSystem::StoreyLayers;

constexpr float kWidth = PhoneScreenGameTest::kPhoneWidth, kHeight = PhoneScreenGameTest::kPhoneHeight;

// The comparisons are strict, so rectangles that only share an edge do not overlap: x 0 with width
// 10 and x 10 with width 5 are clear of each other.
bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string Describe(const ScreenRect& r) {
    std::ostringstream s;
    s << "(" << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
    return s.str();
}

// The start values lie far outside any screen, so the first point replaces all four. The list must
// not be empty, or the width and height come out hugely negative.
ScreenRect Bounds(const std::vector<Vector3>& screenPoints) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vector3& p : screenPoints) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The corners of a drawn shape's box in the world.
std::vector<Vector3> Corners(const Engine::MeshRenderer& r) {
    // Half extents are scaled first, then turned and moved, so the corners follow a rotated box
    // instead of its axis-aligned hull.
    const Engine::Transform* t = r.transform();
    const Vector3 h = Engine::PrimitiveMesh::HalfExtents(r.shape);
    const Vector3 s = t->lossyScale();
    std::vector<Vector3> corners;
    for (const float x : {-1.0f, 1.0f})
        for (const float y : {-1.0f, 1.0f})
            for (const float z : {-1.0f, 1.0f})
                corners.push_back(t->position() +
                                  t->rotation() * Vector3{x * h.x * s.x, y * h.y * s.y, z * h.z * s.z});
    return corners;
}

// Whether the segment from `from` to `to` passes through the renderer's box (slab test in the
// box's own frame). A sphere or cylinder counts as its box: an overestimate on the safe side.
bool Crosses(const Engine::MeshRenderer& r, Vector3 from, Vector3 to) {
    const Engine::Transform* t = r.transform();
    const Vector3 h = Engine::PrimitiveMesh::HalfExtents(r.shape);
    const Vector3 s = t->lossyScale();
    // Only position and rotation are undone here; scale stays in the half extents below. Distances
    // along the segment therefore remain world distances.
    const Engine::Quaternion back = Engine::Quaternion::Inverse(t->rotation());
    const Vector3 a = back * (from - t->position()), b = back * (to - t->position());
    // The part of the segment inside all slabs so far, as fractions from `from` (0) to `to` (1).
    // Starting at 0 and 1 leaves out boxes behind the eye or beyond the number.
    float enter = 0, leave = 1;
    const float lo[3] = {-h.x * s.x, -h.y * s.y, -h.z * s.z};
    const float pa[3] = {a.x, a.y, a.z}, pb[3] = {b.x, b.y, b.z};
    for (int i = 0; i < 3; ++i) {
        const float d = pb[i] - pa[i], l = lo[i], u = -lo[i];
        // A segment parallel to this pair of faces would divide by almost zero. It is either
        // outside the slab for its whole length, which settles the answer, or inside, and then
        // this axis sets no limit.
        if (std::abs(d) < 1e-6f) {
            if (pa[i] < l || pa[i] > u) return false;
            continue;
        }
        // With a half extent of 1 and a segment from -2 to 2, d is 4, so it enters at 0.25 and
        // leaves at 0.75. Running the other way gives the two in reverse order, hence the swap.
        float t0 = (l - pa[i]) / d, t1 = (u - pa[i]) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0), leave = std::min(leave, t1);
        // The slabs share no stretch of the segment, so it misses the box. Equal values pass: a
        // mere touch counts as crossing.
        if (enter > leave) return false;
    }
    return true;
}

// An object counts as under itself, and a null object is under nothing.
bool Under(const GameObject* object, const GameObject* root) {
    for (const GameObject* g = object; g; g = g->parent())
        if (g == root) return true;
    return false;
}

// The shipped hotel at 540 x 1170 with the follow camera on every storey (each of its
// candidate floors in turn) and the porter anywhere he can stand: the storey number on the
// back wall is on screen and nothing of the storey stands in front of it; the room strip,
// slid in, covers neither the number, nor the stairs, nor a price or plate of the storey;
// and every world label whose point is on screen is drawn whole inside it.
class StoreyView : public PhoneScreenGameTest {};

TEST_F(StoreyView, TheNumberShowsAndTheStripCoversNoStairNumberOrPriceOnAnyStorey) {
    const LevelFile& level = *HotelLevel::Current();
    Engine::Camera* camera = Engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // The camera gets the same pixel size as the phone canvas, so projected world points and UI
    // rectangles can be compared directly.
    camera->settings.pixelWidth = static_cast<int>(kWidth);
    camera->settings.pixelHeight = static_cast<int>(kHeight);

    auto* inGame = world().FindFirstObjectByType<Zember::Ostrin::UI::InGameUI>(true);
    ASSERT_NE(inGame, nullptr);
    auto* strip = inGame->RoomNumbersScrollUI<GamePlay::RoomSystem::RoomNumbersScrollUI>();
    ASSERT_TRUE(strip && strip->panelHolder);
    // The strip is placed at its open position directly, so its rectangle is measured once and
    // holds for every storey.
    strip->panelHolder->anchoredPosition = strip->firstPanelPos;  // slid in
    const ScreenRect stripRect = strip->panelHolder->screenRect();
    ASSERT_GT(stripRect.width, 0);

    FollowPorter follow;
    // The follow limits come from the level file, so the camera stops at the same edges as the
    // level prescribes.
    follow.minX = level.camera.followMinX, follow.maxX = level.camera.followMaxX;
    follow.minZ = level.camera.followMinZ, follow.maxZ = level.camera.followMaxZ;
    // The porter's extremes are taken 1.5 inside each edge of the footprint: a width of 12 gives x
    // from -4.5 to 4.5.
    const float reachX = level.footprintWidth / 2 - 1.5f, reachZ = level.footprintDepth / 2 - 1.5f;

    // Storeys not built yet are closed, so they are found through their candidate floors.
    std::map<std::string, GameObject*> roots;
    for (auto* floor : world().FindObjectsByType<GamePlay::FloorSystem::Floor>(true))
        if (GameObject* parent = floor->gameObject()->parent()) roots[parent->name()] = parent;
    // A storey without any `Floor` child is not in the map and is looked up by name in the world.
    const auto storeyRoot = [&](int n) {
        const std::string name = "Storey " + std::to_string(n);
        auto it = roots.find(name);
        return it == roots.end() ? world().Find(name) : it->second;
    };
    for (int storey = 0; storey < static_cast<int>(level.storeys.size()); ++storey) {
        GameObject* root = storeyRoot(storey);
        ASSERT_NE(root, nullptr) << "storey " << storey;
        // The lobby has nothing below it. For the others the storey below matters too, since its
        // stairs lead up to this one and its shapes could hide the number.
        GameObject* below = storey > 0 ? storeyRoot(storey - 1) : nullptr;
        const auto stairOf = [](GameObject* storeyObject) -> GameObject* {
            Engine::Transform* t = storeyObject ? storeyObject->transform()->Find("Stair") : nullptr;
            return t ? t->gameObject() : nullptr;
        };
        GameObject* stairs = stairOf(root);
        GameObject* stairsBelow = stairOf(below);
        ASSERT_NE(stairs, nullptr);
        Engine::Transform* number = root->transform()->Find("Floor Number");
        ASSERT_NE(number, nullptr);
        const auto* text = number->gameObject()->GetComponent<Engine::WorldText>();
        ASSERT_NE(text, nullptr);
        // Both masks follow the storey under test: the first selects the shapes considered below,
        // the second the canvases, by the shared layers plus the storey's own.
        camera->settings.cullingMask = StoreyCullingMask(storey);
        camera->settings.canvasMask = StoreyLayers::kSharedMask | (1u << StoreyLayers::LayerOf(storey));

        // Each candidate floor of the storey on its own (the lobby and storey 1 have one).
        std::vector<GameObject*> candidates;
        // Only direct children that carry a `Floor` are candidates; walls, stairs and the number
        // are not switched.
        for (int i = 0; i < root->transform()->childCount(); ++i) {
            GameObject* child = root->transform()->GetChild(i)->gameObject();
            if (child->GetComponent<GamePlay::FloorSystem::Floor>()) candidates.push_back(child);
        }
        const bool storeyWasOpen = root->activeSelf();
        root->SetActive(true);  // storeys not built yet are closed
        std::vector<bool> wasActive;
        for (GameObject* c : candidates) wasActive.push_back(c->activeSelf());
        // The `max` with 1 gives a storey without candidates one pass, with an empty floor name,
        // so its number is still checked.
        for (std::size_t shown = 0; shown < std::max<std::size_t>(candidates.size(), 1); ++shown) {
            // Exactly one candidate is active per pass, so alternatives that never stand together
            // cannot hide the number or crowd the labels jointly.
            for (std::size_t i = 0; i < candidates.size(); ++i) candidates[i]->SetActive(i == shown);
            const std::string floorName = candidates.empty() ? "" : candidates[shown]->name();

            for (const float x : {-reachX, 0.0f, reachX})
                for (const float z : {-reachZ, 0.0f, reachZ}) {
                    SCOPED_TRACE("storey " + std::to_string(storey) + " " + floorName + ", porter at x " +
                                 std::to_string(x) + " z " + std::to_string(z));
                    // The porter's position is clamped before the offsets are added, so several of
                    // the nine positions may give the same view when the limits are tight.
                    const Vector3 point = follow.Clamped({x, level.Elevation(storey), z});
                    camera->transform()->setPosition(point + level.camera.followOffset);
                    camera->transform()->LookAt(point + level.camera.lookAtOffset);

                    // The number: its drawn block, inset a little, must be seen.
                    const Engine::TextLayout& layout = text->Layout();
                    const Vector3 c = number->position();
                    // Samples sit at 90% of the half width and 80% of the half height, so a shape
                    // grazing the outermost edge is tolerated. A block 2 wide is sampled 0.9 to
                    // each side of its centre.
                    const Vector3 right = number->right() * (layout.width / 2 * 0.9f);
                    const Vector3 up = number->up() * (layout.height / 2 * 0.8f);
                    const std::vector<Vector3> samples{c, c - right - up, c + right - up, c - right + up,
                                                       c + right + up};
                    std::vector<Vector3> onScreen;
                    for (const Vector3& p : samples) onScreen.push_back(camera->WorldToScreenPoint(p));
                    // The rectangle spans the inset samples, so the screen-edge and strip checks
                    // below apply to that inset block too.
                    const ScreenRect numberRect = Bounds(onScreen);
                    EXPECT_GE(numberRect.x, 0) << "number " << Describe(numberRect);
                    EXPECT_LE(numberRect.x + numberRect.width, kWidth) << "number " << Describe(numberRect);
                    EXPECT_GE(numberRect.y, 0) << "number " << Describe(numberRect);
                    EXPECT_LE(numberRect.y + numberRect.height, kHeight) << "number " << Describe(numberRect);
                    EXPECT_FALSE(Overlap(numberRect, stripRect)) << "the strip covers the number";

                    const Vector3 eye = camera->transform()->position();
                    // The list of enabled renderers is not limited to this test's world, so those
                    // of other worlds are skipped, then those on layers the camera does not draw,
                    // then those of other storeys.
                    for (const Engine::MeshRenderer* r : Engine::MeshRenderer::Enabled()) {
                        if (r->world() != &world() || !r->isActiveAndEnabled()) continue;
                        const GameObject* g = r->gameObject();
                        if (!(camera->settings.cullingMask & (1u << g->layer()))) continue;
                        if (!Under(g, root) && !(below && Under(g, below))) continue;
                        for (const Vector3& p : samples)
                            if (Crosses(*r, eye, p)) {
                                const Vector3 at = r->transform()->position();
                                ADD_FAILURE() << "the number is hidden behind " << g->name() << " (under "
                                              << (g->parent() ? g->parent()->name() : "") << ") at (" << at.x
                                              << ", " << at.y << ", " << at.z << ")";
                                // One hidden sample is enough; stopping here reports each blocking
                                // shape once per view instead of up to five times.
                                break;
                            }
                        // The stairs of the storey, up and down, stay clear of the strip.
                        if (Under(g, stairs) || (stairsBelow && Under(g, stairsBelow))) {
                            // All eight corners are projected, since perspective and rotation can
                            // make any of them the outermost on screen.
                            std::vector<Vector3> corners;
                            for (const Vector3& p : Corners(*r))
                                corners.push_back(camera->WorldToScreenPoint(p));
                            const ScreenRect stair = Bounds(corners);
                            EXPECT_FALSE(Overlap(stair, stripRect))
                                << "the strip covers " << g->name() << " at " << Describe(stair);
                        }
                    }

                    for (Engine::Canvas* canvas : Engine::UIEventSystem::For(world()).CanvasesInDrawOrder()) {
                        // Only labels that follow a point in the world are checked; screen
                        // canvases, the strip's among them, are not labels of the storey.
                        if (canvas->renderMode != Engine::CanvasRenderMode::WorldSpaceFollow) continue;
                        if (!canvas->mapping().visible || !Under(canvas->gameObject(), root)) continue;
                        const auto* rect = canvas->GetComponent<Engine::RectTransform>();
                        const ScreenRect label = rect->screenRect();
                        if (label.width <= 0) continue;  // shrunk away
                        const std::string name = canvas->gameObject()->parent()
                                                     ? canvas->gameObject()->parent()->name()
                                                     : canvas->gameObject()->name();
                        EXPECT_FALSE(Overlap(label, stripRect))
                            << "the strip covers the label of " << name << " at " << Describe(label);
                        // The anchor is the followed target's position, or the canvas's own when
                        // it has no target, plus the label's world offset.
                        const Vector3 anchor = camera->WorldToScreenPoint(
                            (canvas->world.target ? canvas->world.target->position()
                                                  : canvas->transform()->position()) +
                            canvas->world.worldOffset);
                        // A label whose anchor is off screen may be cut by the edge, so only the
                        // strip check above applies to it.
                        if (anchor.x < 0 || anchor.x > kWidth || anchor.y < 0 || anchor.y > kHeight) continue;
                        EXPECT_GE(label.x, 0)
                            << "label of " << name << " cut at the left: " << Describe(label);
                        EXPECT_LE(label.x + label.width, kWidth)
                            << "label of " << name << " cut at the right: " << Describe(label);
                    }
                }
        }
        // Each candidate and the storey return to their earlier state, so the next storey, which
        // also looks at this one as the storey below, meets it as the level built it.
        for (std::size_t i = 0; i < candidates.size(); ++i) candidates[i]->SetActive(wasActive[i]);
        root->SetActive(storeyWasOpen);
    }
}

}  // namespace
}  // namespace Halcyra::Level
