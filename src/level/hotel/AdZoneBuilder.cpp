/*
 * Builds ad-gated zones as trees of game objects and links their components to one another. Two
 * entry points share BuildZoneAt: the one for a whole level looks up each zone's storey and adds
 * fixture and layer, the one for a single zone stops at the shared part and leaves the rest to its
 * caller. Within a zone the component comes first, because trigger, canvas, confetti and exit
 * points are all tied to it.
 */
#include "level/hotel/AdZoneBuilder.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"
#include "engine/ui/UIImage.h"
#include "framework/core/SceneObjectExtension.h"
#include "game/unlocks/RewardedUnlockable.h"
#include "game/unlocks/RwUnlockableTrigger.h"
#include "game/unlocks/WorldSpinnerButton.h"
#include "level/HudBuilder.h"
#include "level/hotel/SceneKit.h"
#include "level/hotel/SpinnerDots.h"
#include "level/hotel/ZoneParts.h"

namespace Halcyra::Level {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::UIBuild::Element;
using Engine::UIBuild::Label;
using Engine::UIBuild::Paint;
using Engine::UIBuild::PaintFill;
using namespace GamePlay::UnlockSystem;

constexpr int kSpinnerDots = 8;
constexpr float kLabelMinScale = 0.5f;

class Builder {
public:
    // The three materials are made once here and serve every zone of this builder. Without a hotel
    // only BuildZoneAt may be used, since Build goes on to look up storeys in it.
    Builder(Engine::World& world, const LevelFile& level, const HotelFrame* hotel = nullptr)
        : world_(world),
          level_(level),
          hotel_(hotel),
          parts_(world, {Engine::Material::Create("Ad Zone Patch", AdZoneLook::patch, true),
                         Engine::Material::Create("Ad Zone Outline", AdZoneLook::outline, true),
                         Engine::Material::Create("Locked Grey", AdZoneLook::grey)}) {}

    void Build() {
        for (const LevelAdZone& zone : level_.adZones) BuildZone(zone);
    }

private:
    void BuildZone(const LevelAdZone& z) {
        const HotelFrame::Storey* storey = hotel_->StoreyAt(z.storey);
        // A zone on a storey the hotel lacks is logged and skipped; the others are still built.
        if (!storey) {
            Engine::Log::Error("Storey " + std::to_string(z.storey) + " missing for ad zone " + z.name);
            return;
        }
        RewardedUnlockable* zone = BuildZoneAt(parts_.StoreyGroup(*storey, "Ad Zones"), z);
        GameObject* root = zone->gameObject();
        // The root already stands at z.position, while the fixture's place is given in the
        // storey's frame, so both are passed.
        parts_.Fixture(root, *zone, z.fixture, z.position, z.pieces, z.eventId);
        // Comes last because it goes down the tree: an object added afterwards would not get the
        // storey's layer.
        Zember::Ostrin::SceneObjectExtension::SetLayerRecursively(*root, storey->layer);
    }

public:
    // Everything of a zone but the thing it opens, under `parent` in its frame.
    RewardedUnlockable* BuildZoneAt(GameObject* parent, const LevelAdZone& z) {
        // The root sits at the patch's centre, so trigger, patch and canvas below it are laid out
        // around the zone's own origin.
        GameObject* root = AddGroup(world_, parent, z.name, z.position);
        auto* zone = root->AddComponent<RewardedUnlockable>();
        zone->requiredTime = z.requiredTime;
        zone->shouldSave = z.shouldSave;

        // The same outlined patch as a paid zone, in the video accent, under the trigger so
        // both go when the zone opens.
        GameObject* trigger = parts_.Volume(root, "Trigger", z.width, z.depth);
        auto* dwell = trigger->AddComponent<RwUnlockableTrigger>();
        // The link goes both ways: the trigger knows which zone it serves and the zone knows its
        // trigger. Setting one without the other leaves the pair half connected.
        dwell->rewardedUnlockable = zone;
        zone->rwUnlockableTrigger = dwell;
        parts_.Patch(trigger, z.width, z.depth);

        BuildCanvas(root, *zone);
        parts_.Confetti(root, *zone);
        // Like the fixture, the exit points are handed over together with the zone's position.
        parts_.ExitPoints(root, *zone, z.exitPoints, z.position);
        return zone;
    }

private:
    // The pill: the video tile (or the spinner over the same place) and "FREE", over the
    // dwell bar, facing the screen.
    void BuildCanvas(GameObject* root, RewardedUnlockable& zone) {
        // The pill's content is passed as a function because PriceCanvas makes the pill it goes
        // into. It also fills in the zone's spinnerButton and remainingText.
        const auto content = [&](RectTransform& pill) {
            RectTransform* video = Element(pill.transform(), "Video", {0, 0.5f}, {76, 0}, {120, 104});
            Paint(video, AdZoneLook::video, 26, false);
            // A child of the tile, so it is hidden and shown along with it.
            Label(Element(video->transform(), "Glyph", {0.5f, 0.5f}, {6, 0}, {90, 90}), ">", 80,
                  Color::White(), Engine::TextAnchor::MiddleCenter, kLabelMinScale);
            // Takes the same anchor and offset as the video tile; move one and the other must
            // follow, or the icon will jump when they swap.
            RectTransform* spin =
                SpinnerRing(pill.transform(), {0, 0.5f}, {76, 0}, 104, kSpinnerDots, 38, 22, AdZoneLook::dot);
            auto* spinner = spin->gameObject()->AddComponent<WorldSpinnerButton>();
            // The spinner holds the tile's object as well as the zone, so the tile has to be made
            // before it.
            spinner->adsIcon = video->gameObject();
            spinner->rewardedUnlockable = &zone;
            zone.spinnerButton = spinner;
            RectTransform* label = Element(pill.transform(), "Label", {0.5f, 0.5f}, {60, 0}, {250, 110});
            // The zone keeps this label, so whatever is later written to remainingText takes the
            // place of "FREE".
            zone.remainingText =
                Label(label, "FREE", 84, HudLook::ink, Engine::TextAnchor::MiddleCenter, kLabelMinScale);
        };
        // The bar that comes back is the zone's link to its dwell display; it is filled in the
        // video accent, the colour of the tile and the patch's border.
        zone.fillBar = parts_.PriceCanvas(root, zone, "Pill",
                                          {AdZoneLook::pill, AdZoneLook::track, AdZoneLook::video}, content);
    }

    Engine::World& world_;
    const LevelFile& level_;
    const HotelFrame* hotel_;  ///< Null for a single zone, which needs no storey.
    ZoneParts parts_;
};

}  // namespace

void BuildAdZones(Engine::World& world, const LevelFile& level, const HotelFrame& hotel) {
    // The builder is gone after this line; what remains is in the scene.
    Builder(world, level, &hotel).Build();
}

GamePlay::UnlockSystem::RewardedUnlockable* BuildAdZone(Engine::World& world, Engine::GameObject& parent,
                                                        const LevelAdZone& zone) {
    // The builder keeps a reference to the empty level, which is sound only because both
    // temporaries live until the end of this statement. Keeping the builder in a variable would
    // leave that reference dangling.
    return Builder(world, LevelFile{}).BuildZoneAt(&parent, zone);
}

}  // namespace Halcyra::Level
