/*
 * Puts the no-ads offer together from plain UI elements and hands the pieces to NoAdsOfferPrompt,
 * which sits on a full-size root and holds the card, the buttons and the toast. The root stays
 * active while its card is built closed. The HUD purchase button and the restore toast hang
 * directly under `uiSystems`, so closing the card does not hide them. PriceButton makes both
 * purchase buttons and Paper both sheets, which the paper animation then receives.
 */
#include "level/NoAdsPromptBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"
#include "engine/ui/UIImage.h"
#include "game/monetization/BetterIAPButton.h"
#include "game/monetization/NoAdsOfferPrompt.h"
#include "game/ui/SettingsUI.h"
#include "level/HudBuilder.h"
#include "shared/NoAdsPromptAnimation.h"
#include "shared/RestoredPurchases.h"

namespace Halcyra::Level {
namespace {

using Engine::Color;
using Engine::RectTransform;
using Engine::UIBuild::Element;
using Engine::UIBuild::Label;
using Engine::UIBuild::Paint;
using Engine::UIBuild::Stretched;

constexpr Color kPaper{1.0f, 0.97f, 0.90f, 1.0f};
constexpr Color kAd{0.95f, 0.34f, 0.36f, 1.0f};
constexpr Color kBuy{0.22f, 0.78f, 0.42f, 1.0f};

// Caption and price are placed as shares of the height of `rt`, so it must have its final size
// before the call. For the 190-unit-high BuyButton the caption's centre lies 34.2 units above the
// middle and the price's 41.8 below. The price starts empty and is filled through `priceText`.
Monetization::BetterIAPButton* PriceButton(RectTransform* rt, Color color, float radius, const char* label,
                                           float labelSize, float priceSize) {
    Paint(rt, color, radius);
    rt->gameObject()->AddComponent<Engine::Button>();
    auto* iap = rt->gameObject()->AddComponent<Monetization::BetterIAPButton>();
    Label(Element(rt->transform(), "Label", {0.5f, 0.5f}, {0, rt->sizeDelta.y * 0.18f},
                  {rt->sizeDelta.x, labelSize * 1.3f}),
          label, labelSize, Color::White());
    iap->priceText = Label(Element(rt->transform(), "Price", {0.5f, 0.5f}, {0, -rt->sizeDelta.y * 0.22f},
                                   {rt->sizeDelta.x, priceSize * 1.3f}),
                           "", priceSize, Color::White());
    return iap;
}

// `x` is the sheet's centre in the holder: at -115 and 115, with a width of 220, the two cover
// -225 to -5 and 5 to 225, which leaves a 10-unit gap.
RectTransform* Paper(RectTransform* holder, const char* name, float x) {
    RectTransform* paper = Element(holder->transform(), name, {0.5f, 0.5f}, {x, -155}, {220, 280});
    Paint(paper, kPaper, 18.0f, false);
    Label(Element(paper->transform(), "Ad", {0.5f, 0.5f}, {}, {200, 120}), "AD", 96, kAd);
    return paper;
}

}  // namespace

void BuildNoAdsPrompt(Engine::GameObject& uiSystems, float top) {
    RectTransform* root = Stretched(uiSystems.transform(), "NoAdsPrompt");
    auto* prompt = root->gameObject()->AddComponent<Monetization::NoAdsOfferPrompt>();

    RectTransform* panel = Element(root->transform(), "Panel", {0.5f, 0.5f}, {0, 60}, {940, 1240});
    Paint(panel, HudLook::card, 64.0f);
    prompt->panelHolder = panel;
    Label(Element(panel->transform(), "Title", {0.5f, 1.0f}, {0, -110}, {800, 130}), "NO ADS", 110,
          HudLook::ink);
    // The papers rise from below into the area above the text; the holder's rest height is 0.
    RectTransform* area = Element(panel->transform(), "PaperArea", {0.5f, 0.5f}, {0, 330}, {700, 420});
    // Built 120 units below its rest height. At rest a sheet's lower edge is 330 - 155 - 140 = 35
    // units above the card's centre, just clear of the text box, which ends at 25.
    RectTransform* papers = Element(area->transform(), "Papers", {0.5f, 0.5f}, {0, -120}, {700, 420});
    auto* shred = papers->gameObject()->AddComponent<Brantwick::NoAdsPromptAnimation>();
    shred->paperHolder = papers;
    shred->leftPaper = Paper(papers, "LeftPaper", -115);
    shred->rightPaper = Paper(papers, "RightPaper", 115);
    Label(Element(panel->transform(), "Text", {0.5f, 0.5f}, {0, -60}, {820, 170}),
          "No more banners or\ninterstitial ads, for good", 52, HudLook::ink);
    prompt->promptBetterIAPButton =
        PriceButton(Element(panel->transform(), "BuyButton", {0.5f, 0.0f}, {0, 330}, {700, 190}), kBuy, 95,
                    "BUY", 58, 64);
    RectTransform* noThanks =
        Element(panel->transform(), "NoThanksButton", {0.5f, 0.0f}, {0, 150}, {500, 110});
    Paint(noThanks, HudLook::row, 55.0f);
    Label(Element(noThanks->transform(), "Text", {0.5f, 0.5f}, {}, {480, 90}), "No thanks", 52, HudLook::ink);
    prompt->noThanksBtn = noThanks->gameObject()->AddComponent<Engine::Button>();
    panel->gameObject()->SetActive(false);

    // Hung from the top right corner, where a negative y goes down: with a `top` of -132 the
    // centre is 422 units below the edge.
    prompt->settingsBetterIAPButton =
        PriceButton(Element(uiSystems.transform(), "NoAdsHudButton", {1, 1}, {-96, top - 290}, {190, 150}),
                    HudLook::noAds, 40, "NO ADS", 34, 38);

    RectTransform* toast =
        Element(uiSystems.transform(), "RestoredToast", {0.5f, 1.0f}, {0, top - 420}, {860, 150});
    auto* restored = toast->gameObject()->AddComponent<Brantwick::RestoredPurchases>();
    restored->backgroundImage = Paint(toast, HudLook::label, 75.0f, false);
    restored->tmp = Label(Element(toast->transform(), "Text", {0.5f, 0.5f}, {}, {820, 110}),
                          "PURCHASES RESTORED", 56, Color::White());
    // The component sits on the toast itself and goes inactive with it, so the prompt is given the
    // object, which has to be switched on for the toast to show.
    toast->gameObject()->SetActive(false);
    prompt->restoredToast = toast->gameObject();
}

}  // namespace Halcyra::Level
