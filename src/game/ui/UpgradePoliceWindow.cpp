/*
 * Shows a chosen set of upgrade pages and keeps their rows current. InitWindow pairs page types
 * with bodies, collects the rows and subscribes to their purchases, so it must run before an
 * opening. Open turns loose arguments into a page list, switches the matching bodies on, redraws
 * and only then opens the base window. From there each SuccessfulBuy leads back to Redraw.
 * GetWindowConfig and Dump read the same page table to report rows.
 */
#include "game/ui/UpgradePoliceWindow.h"

#include "engine/core/Format.h"
#include "engine/log/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "game/base/AppEventType.h"
#include "game/base/GameEvents.h"
#include "game/core/AppEventProvider.h"
#include "game/economy/BasePointConfig.h"
#include "game/ui/BaseButton.h"
#include "game/ui/UpgradeItemUI.h"

namespace game {

void UpgradePoliceWindow::DescribeFields(engine::FieldVisitor& f) {
    BaseWindow::DescribeFields(f);
    f("_windowTypes", _windowTypes);
    f("_windowBodies", _windowBodies);
    f("_roomId", _roomId);
    f("_tutorialHelperButton", _tutorialHelperButton);
    f("_tutorPlayerHealthUpgradeButton", _tutorPlayerHealthUpgradeButton);
    f("_tutorialCloseButton", _tutorialCloseButton);
    f("_fadePanel", _fadePanel);
}

// Safe to repeat in the sense that the tables are rebuilt, not extended: clearing _bought first
// drops the old subscriptions, so one purchase does not trigger several redraws.
void UpgradePoliceWindow::InitWindow() {
    _windowConfigs.clear();
    // Stops at the shorter list: three types with two bodies give two pages, and the third type is
    // unknown to Open.
    for (std::size_t i = 0; i < _windowTypes.size() && i < _windowBodies.size(); ++i)
        _windowConfigs.push_back({static_cast<UpgradeWindowType>(_windowTypes[i]), _windowBodies[i]});
    // The true argument includes inactive rows, needed because the pages may be hidden at this
    // time.
    _upgradeItemUis = Owner()->GetComponentsInChildren<UpgradeItemUI>(true);
    _bought.clear();
    for (UpgradeItemUI* item : _upgradeItemUis) {
        item->InitItem();
        _bought.emplace_back(item->SuccessfulBuy.Subscribe([this] { Redraw(); }));
    }
    BaseWindow::InitWindow();
}

void UpgradePoliceWindow::Open(const std::vector<std::any>& arguments) {
    std::vector<UpgradeWindowType> pages;
    for (const std::any& a : arguments) {
        // any_cast on a pointer gives null unless the type matches exactly, so each form is tried
        // in turn. Forms may be mixed and keep their order; an argument of another type is
        // ignored.
        if (auto* list = std::any_cast<std::vector<UpgradeWindowType>>(&a)) pages.insert(pages.end(), list->begin(), list->end());
        else if (auto* page = std::any_cast<UpgradeWindowType>(&a)) pages.push_back(*page);
        else if (auto* number = std::any_cast<int>(&a)) pages.push_back(static_cast<UpgradeWindowType>(*number));
    }
    Open(pages);
}

void UpgradePoliceWindow::Open(const std::vector<UpgradeWindowType>& pages) {
    // Every body is hidden first, so a page from the previous opening does not stay beside the new
    // ones.
    for (const UpgradeWindowConfig& c : _windowConfigs)
        if (c.Body) c.Body->SetActive(false);
    for (UpgradeWindowType page : pages) {
        const UpgradeWindowConfig* found = nullptr;
        for (const UpgradeWindowConfig& c : _windowConfigs)
            if (c.UpgradeWindowType == page) {
                found = &c;
                break;
            }
        if (!found) {
            engine::Log::Error("Can`t find UpgradeWindowConfig type of {0}", ToString(page));
            // The window system put the window on its stack before asking it to open: telling
            // it the window is closed takes it off again, so the player is not held still by
            // a window nobody sees.
            Closed.Raise(this);
            return;
        }
        if (found->Body) found->Body->SetActive(true);
    }
    // Reached only when each requested page was found; after a failed lookup _pages still holds
    // the previous opening's list.
    _pages = pages;
    // Prices and button states may be out of date since the last opening, so the rows are
    // refreshed before the base window opens.
    Redraw();
    BaseWindow::Open({});
    if (_provider) _provider->TriggerEvent(AppEventType::Tutorial, GameEvents::OpenUpgradePanel);
}

void UpgradePoliceWindow::Redraw() {
    for (UpgradeItemUI* item : _upgradeItemUis) item->Redraw();
}

// The row test looks at the row's own active flag, not its parents', so rows of a page that is
// currently hidden are returned too. A page with no configuration or no body gives an empty list.
std::vector<UpgradeItemUI*> UpgradePoliceWindow::GetWindowConfig(UpgradeWindowType page) const {
    for (const UpgradeWindowConfig& c : _windowConfigs) {
        if (c.UpgradeWindowType != page) continue;
        std::vector<UpgradeItemUI*> items;
        if (!c.Body) return items;
        for (UpgradeItemUI* item : c.Body->GetComponentsInChildren<UpgradeItemUI>(true))
            if (item->Owner()->ActiveSelf()) items.push_back(item);
        return items;
    }
    return {};
}

void UpgradePoliceWindow::EnableFadePanel(bool flag) {
    if (_fadePanel) _fadePanel->SetActive(flag);
}

// Only the first entry with level 0 is used. Each price ends with a line break, the last one too,
// so two prices give two lines and a trailing break; with no such entry the text is empty.
std::string UpgradePoliceWindow::GetPriceText(const BasePointConfig& config) {
    std::string text;
    for (const CurrencyConfig& price : config.Prices) {
        if (price.Level != 0) continue;
        for (const ParamConfig& p : price.Prices)
            text += engine::Format("{0}<sprite name={1}>", p.BaseValue, ToString(p.ParamType)) + "\n";
        break;
    }
    return text;
}

nlohmann::json UpgradePoliceWindow::Dump() const {
    nlohmann::json rows = nlohmann::json::array();
    for (const UpgradeWindowConfig& c : _windowConfigs) {
        // Hidden pages are left out here, because GetWindowConfig would return their rows as well.
        if (!c.Body || !c.Body->ActiveSelf()) continue;
        for (UpgradeItemUI* item : GetWindowConfig(c.UpgradeWindowType)) {
            nlohmann::json row = item->Dump();
            row["page"] = ToString(c.UpgradeWindowType);
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

// The subscribed callbacks hold a bare this, so they are dropped before the window goes away.
void UpgradePoliceWindow::OnDestroy() { _bought.clear(); }

}  // namespace game
