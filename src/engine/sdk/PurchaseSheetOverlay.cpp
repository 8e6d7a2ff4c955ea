/*
 * Builds the confirmation sheet's interface once, hidden, and then mirrors the purchase service's
 * current sheet in every late update. The buttons only tell the service what the buyer chose; they
 * never hide anything themselves. The card disappears when the service no longer reports a sheet,
 * so the service stays the single source of what is on screen.
 */
#include "engine/sdk/PurchaseSheetOverlay.h"

#include "engine/scene/GameObject.h"
#include "engine/sdk/PurchaseService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"
#include "engine/ui/UIImage.h"

namespace Engine {
namespace {

using UIBuild::Element;
using UIBuild::Label;
using UIBuild::Paint;
using UIBuild::Stretched;

constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.45f};
constexpr Color kSheet{0.97f, 0.97f, 0.98f, 1.0f};
constexpr Color kInk{0.08f, 0.08f, 0.10f, 1.0f};
constexpr Color kMuted{0.45f, 0.46f, 0.50f, 1.0f};
// Also colours the Cancel label, so a change here affects both buttons.
constexpr Color kBuy{0.0f, 0.48f, 1.0f, 1.0f};
constexpr Color kLine{0.85f, 0.86f, 0.88f, 1.0f};

}  // namespace

void PurchaseSheetOverlay::Awake() {
    GameObject* root = GameObject::Create("PurchaseSheetOverlay", transform());
    UIBuild::ScreenCanvas(*root, kSortingOrder);

    // The card is built beneath this element, so switching this one object shows or hides the
    // whole sheet.
    RectTransform* dim = Stretched(root->transform(), "Sheet");
    Paint(dim, kDim, 0.0f);
    dim->gameObject()->AddComponent<Button>();  // swallows touches behind the sheet
    // The offset 430 is half the height 860; change the two together to keep the card at the
    // bottom edge.
    RectTransform* card = Element(dim->transform(), "Card", {0.5f, 0.0f}, {0, 430}, {1125, 860});
    Paint(card, kSheet, 48.0f);
    Label(Element(card->transform(), "Store", {0.5f, 1.0f}, {0, -80}, {900, 90}), "APP STORE", 54, kMuted);
    Paint(Element(card->transform(), "Line", {0.5f, 1.0f}, {0, -150}, {1000, 4}), kLine, 0.0f);
    // Both texts start empty and are filled from the service's sheet in LateUpdate.
    title_ = Label(Element(card->transform(), "Product", {0.5f, 1.0f}, {0, -240}, {1000, 110}), "", 72, kInk);
    price_ = Label(Element(card->transform(), "Price", {0.5f, 1.0f}, {0, -360}, {1000, 110}), "", 88, kInk);
    RectTransform* buy = Element(card->transform(), "BuyButton", {0.5f, 1.0f}, {0, -540}, {900, 150});
    Paint(buy, kBuy, 75.0f);
    Label(Element(buy->transform(), "Text", {0.5f, 0.5f}, {}, {800, 120}), "Buy", 70, Color::White());
    // The lambda captures nothing and looks the service up at each click.
    buy->gameObject()->AddComponent<Button>()->onClick.AddListener(this,
                                                                   [] { PurchaseService::Instance().Buy(); });
    RectTransform* cancel = Element(card->transform(), "CancelButton", {0.5f, 1.0f}, {0, -710}, {900, 120});
    Label(Element(cancel->transform(), "Text", {0.5f, 0.5f}, {}, {800, 110}), "Cancel", 64, kBuy);
    cancel->gameObject()->AddComponent<Button>()->onClick.AddListener(
        this, [] { PurchaseService::Instance().Cancel(); });
    buy_ = buy->gameObject();
    cancel_ = cancel->gameObject();
    dim->gameObject()->SetActive(false);
    sheet_ = dim->gameObject();
}

void PurchaseSheetOverlay::LateUpdate() {
    const auto& sheet = PurchaseService::Instance().sheet();
    GameObject* go = sheet_.get();
    if (!go) return;
    // Switches the object only when its state differs from the service's, not on every frame.
    if (go->activeSelf() != sheet.has_value()) go->SetActive(sheet.has_value());
    // Must stay ahead of the text updates, which dereference the optional.
    if (!sheet) return;
    // A product without a title is shown by its id. Rewriting the texts on each update also covers
    // one sheet directly replacing another.
    if (Text* t = title_.get()) t->setText(sheet->title.empty() ? sheet->productId : sheet->title);
    if (Text* p = price_.get()) p->setText(sheet->price);
}

}  // namespace Engine
