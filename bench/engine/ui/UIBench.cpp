/*
 * Times the CPU side of the interface on a large HUD: rebuilding the draw list after one text
 * change, and hit testing a single point. Each benchmark makes its own world first, then the
 * element tree, and then fetches the event system belonging to that world, which does the timed
 * work. The tree is built once, outside the timed loop, and the money text is the one element
 * changed afterwards.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/PointerEventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollColumn.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIImage.h"

namespace {

using namespace Engine;
using UIBuild::Element;
using UIBuild::Stretched;

// The text sits on a stretched child, so the parent's rectangle sets the space it has. The
// requested size doubles as the upper auto-size bound: the money label, asked for at 64, gets the
// range 18 to 64.
Text* Label(Transform* parent, const char* text, float size, bool autoSize = false) {
    auto* rt = Stretched(parent, "Label");
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->setText(text);
    t->fontSize = size;
    t->autoSize = autoSize;
    t->fontSizeMin = 18;
    t->fontSizeMax = size;
    return t;
}

// Image and button share one object, and the button is returned so that a caller can hang labels
// under its transform.
Button* ImageButton(Transform* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size) {
    auto* rt = Element(parent, name, anchor, position, size);
    rt->gameObject()->AddComponent<UIImage>()->sprite = "button";
    return rt->gameObject()->AddComponent<Button>();
}

// The game's HUD and its largest panel, about 150 elements: money counter, level label,
// settings gear, four debug buttons, the tap-to-start overlay, the progress bar, the room
// number strip (10 entries) and the elevator panel with a scroll column of 26 storey rows.
struct Hud {
    // Kept because the layout benchmark rewrites this one text every frame. It points into the
    // element tree and does not own the component.
    Text* money = nullptr;
    int elements = 0;

    // The world is not read here, but asking for it means a caller must have one before any
    // element is created.
    explicit Hud(World& world) {
        (void)world;
        GameObject* root = GameObject::Create("UISystems");
        root->AddComponent<RectTransform>();
        root->AddComponent<CanvasScaler>();
        root->AddComponent<Canvas>();
        Transform* hud = root->transform();

        auto* counter = Element(hud, "CurrencyUI", {0.5f, 1}, {0, -120}, {420, 110});
        counter->gameObject()->AddComponent<UIImage>()->cornerRadius = 30;
        Element(counter->transform(), "Icon", {0, 0.5f}, {60, 0}, {90, 90})
            ->gameObject()
            ->AddComponent<UIImage>()
            ->sprite = "money";
        money = Label(
            Element(counter->transform(), "PlayerMoney", {0.5f, 0.5f}, {40, 0}, {280, 100})->transform(),
            "$1.25K", 64, true);
        Label(Element(hud, "LevelText", {0.5f, 1}, {0, -240}, {400, 80})->transform(), "LEVEL 12", 48);
        ImageButton(hud, "GearButton", {1, 1}, {-90, -120}, {120, 120});
        for (int i = 0; i < 4; ++i) {
            // The 90 unit step leaves 10 units between buttons 80 high; the four sit at -160,
            // -250, -340 and -430.
            Button* b = ImageButton(hud, "DebugButton", {0, 1}, {172.5f, -160.0f - 90.0f * i}, {225, 80});
            Label(b->transform(), "Add Money", 36, true);
        }
        auto* overlay = Stretched(hud, "TapToStart");
        overlay->gameObject()->AddComponent<UIImage>()->color = Color{0, 0, 0, 0.3f};
        overlay->gameObject()->AddComponent<PointerEventTrigger>();
        Label(overlay->transform(), "TAP TO START", 90);

        auto* bar = Element(hud, "FillBar", {0.5f, 1}, {0, -330}, {700, 50});
        bar->gameObject()->AddComponent<UIImage>()->color = Color::Grey();
        auto* fill = Stretched(bar->transform(), "Fill");
        UIImage* fillImage = fill->gameObject()->AddComponent<UIImage>();
        fillImage->type = ImageType::Filled;
        fillImage->setFillAmount(0.6f);
        // Two corners are red and two green, so the bar carries a different colour at each end of
        // the gradient instead of one flat tint.
        fillImage->cornerColors = ImageCornerColors{{1, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}};

        auto* strip = Element(hud, "RoomNumbersScrollUI", {1, 0.5f}, {-90, 0}, {150, 900});
        strip->gameObject()->AddComponent<UIImage>()->cornerRadius = 20;
        for (int i = 0; i < 10; ++i) {
            // Entries run from -60 down to -825, which keeps all ten inside the 900 high strip.
            auto* entry = Element(strip->transform(), "RoomNumberHolder", {0.5f, 1}, {0, -60.0f - 85.0f * i},
                                  {130, 75});
            entry->gameObject()->AddComponent<UIImage>();
            Label(entry->transform(), "305", 44);
        }

        // The elevator panel, open.
        auto* panel = Element(hud, "ElevatorUI", {0.5f, 0.5f}, {0, 0}, {900, 1600});
        panel->gameObject()->AddComponent<UIImage>()->cornerRadius = 40;
        Label(Element(panel->transform(), "Title", {0.5f, 1}, {0, -70}, {700, 100})->transform(), "ELEVATOR",
              64);
        ImageButton(panel->transform(), "ExitButton", {1, 1}, {-70, -70}, {100, 100});
        auto* viewport = Element(panel->transform(), "Viewport", {0.5f, 0.5f}, {0, -60}, {820, 1300});
        viewport->gameObject()->AddComponent<UIImage>()->color = Color{1, 1, 1, 0.1f};
        auto* column = viewport->gameObject()->AddComponent<ScrollColumn>();
        auto* content = Element(viewport->transform(), "Content", {0, 1}, {}, {});
        // With the anchors spread from 0 to 1 along the top edge and the pivot at top centre, the
        // content takes the viewport's width and hangs down from its top.
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 0};
        column->content = content;
        column->spacing = 12;
        // Counts down so that storey 25 is the first row and the lobby, shown as "L", the last.
        for (int i = 25; i >= 0; --i) {
            Button* row = ImageButton(content->transform(), "ElevatorUIFloor", {0.5f, 1}, {0, 0}, {780, 110});
            // The string made by to_string lives until the end of this statement, so its pointer
            // stays valid for the whole Label call.
            Label(Element(row->transform(), "Number", {0, 0.5f}, {80, 0}, {120, 90})->transform(),
                  i == 0 ? "L" : std::to_string(i).c_str(), 56);
            Label(Element(row->transform(), "Kind", {0.5f, 0.5f}, {40, 0}, {400, 90})->transform(),
                  "<size=80%>ROOMS", 48);
            Element(row->transform(), "Lock", {1, 0.5f}, {-70, 0}, {70, 70})
                ->gameObject()
                ->AddComponent<UIImage>()
                ->sprite = "padlock";
        }
        // Rows and gaps add up to 26 * 110 + 25 * 12 = 3160 units against a viewport of 1300, so
        // an offset of 600 lies well inside the 1860 that can be scrolled, with rows cut off at
        // both ends.
        column->SetScrollOffset(600);
        elements = Count(*root);
    }

    // Counts objects, not components: one for the object itself plus the totals of its children,
    // so a leaf gives 1.
    static int Count(const GameObject& go) {
        int n = 1;
        for (const auto& c : go.children()) n += Count(*c);
        return n;
    }
};

// One frame of the interface: the money text changes (as it does whenever money is paid),
// then layout and the whole draw list are rebuilt.
void BM_UIHudLayoutAndDrawList(benchmark::State& state) {
    World world{std::make_unique<FixedStepClock>()};
    Hud hud(world);
    UIEventSystem& ui = UIEventSystem::For(world);
    UIDrawList list;
    // An untimed first build keeps one-time setup work out of the measured frames.
    ui.BuildDrawList(list);
    int frame = 0;
    for (auto _ : state) {
        std::string text = "$";
        // Runs from $1000K to $1499K and then wraps. Neighbouring frames never show the same text,
        // while its length stays at six characters, so the work per frame is comparable.
        text += std::to_string(1000 + (frame++ % 500));
        text += 'K';
        hud.money->setText(std::move(text));
        ui.BuildDrawList(list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.counters["elements"] = hud.elements;
    // Read after the loop, so it describes the list of the last frame built.
    state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_UIHudLayoutAndDrawList)->Unit(benchmark::kMicrosecond);

// A touch landing on the HUD: the full hit test over every canvas.
void BM_UIHudHitTest(benchmark::State& state) {
    World world{std::make_unique<FixedStepClock>()};
    Hud hud(world);
    UIEventSystem& ui = UIEventSystem::For(world);
    // The point is fixed, so each pass repeats the same query on an unchanged tree.
    for (auto _ : state) benchmark::DoNotOptimize(ui.Raycast({270, 600}));
}
BENCHMARK(BM_UIHudHitTest)->Unit(benchmark::kMicrosecond);

}  // namespace
