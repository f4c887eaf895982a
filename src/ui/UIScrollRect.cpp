/*
 * Shows a long data list with a small set of reused entries. SetData creates them through Init,
 * places the first rows and sizes the content to the whole list; from then on Update calls
 * Validate, which moves entries between the visible list and the pool as the content scrolls. Rows
 * from startIndex up to but not including lastIndex are on show, and visualItems holds their
 * entries in row order. Init appends to the pool, so a refill needs CleanAllItem first.
 */
#include "ui/UIScrollRect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/NorvaneHelper.h"
#include "platform/engine/Scene.h"
#include "platform/services/Services.h"

namespace {

/// Entries hang from the content's top edge, centred.
constexpr engine::Vector2 TopCentre{0.5f, 1};

void Log(const char* line) {
    platform::Services::Log().Debug(line);
}

}  // namespace

void UIScrollRect::Awake() {
    Measure();
}

void UIScrollRect::Measure() {
    if (auto* rect = transform().rectTransform()) {
        engine::Vector2 size = rect->Size();
        totalWidth = size.x;
        totalHeight = size.y;
    }
    if (!scrollRect.Get()) {
        scrollRect =
            engine::Handle<engine::ScrollView>(gameObject().GetComponent<engine::ScrollView>());
    }
    if (auto* view = scrollRect.Get(); view && !content.Get()) {
        content = view->content;
    }
}

IModel* UIScrollRect::Row(int index) const {
    return index >= 0 && index < DataCount() ? dataList[std::size_t(index)].get() : nullptr;
}

void UIScrollRect::Update(float) {
    if (isData) {
        Validate();
    }
}

void UIScrollRect::Init() {
    // A list filled before its object was ever shown has not measured itself yet.
    if (totalHeight <= 0) {
        Measure();
    }
    // The extra entry covers a view that cuts through two rows: a height of 1000 with lines of 300
    // gives 4 + 1 = 5.
    visualNums = int(std::ceil(totalHeight / LineHeight())) + 1;
    platform::Services::Log().Debug("visualNums = " + std::to_string(visualNums));
    for (int i = 0; i < visualNums; ++i) {
        // Past the end of the data Row returns null, so the surplus entries are created without a
        // record.
        AddItem(Row(i));
    }
    startIndex = 0;
    lastIndex = 0;
}

void UIScrollRect::AddItem(IModel* _model) {
    engine::GameObject* cell = itemCell.Get();
    engine::RectTransform* holder = content.Get();
    if (!cell || !holder) {
        return;
    }
    engine::GameObject& go = scene().Instantiate(*cell, &holder->gameObject());
    go.transform().SetLocalScale({1, 1, 1});
    if (auto* rect = go.GetComponent<engine::RectTransform>()) {
        rect->SetAnchors(TopCentre, TopCentre);
        rect->SetPivot(TopCentre);
    }
    go.SetActive(false);
    if (_model) {
        if (auto* entry = go.GetComponent<NorvaneHelper>()) {
            entry->InitModelData(*_model);
        }
    }
    items.emplace_back(&go);
}

void UIScrollRect::SetData() {
    Init();
    startIndex = 0;
    // A long list keeps one created entry in the pool for the next row to come into view.
    lastIndex = visualNums < DataCount() ? visualNums - 1 : DataCount();
    for (int i = 0; i < lastIndex; ++i) {
        engine::GameObject* go = PopItem();
        if (!go) {
            continue;
        }
        go->SetName(std::to_string(i));
        go->SetActive(true);
        Place(*go, i);
        visualItems.emplace_back(go);
        UpdateItem(i, *go);
    }
    // The last row has no gap below it: 20 lines of 300 with a spacing of 20 make 5980. The lower
    // bound keeps an empty list from getting a negative height.
    itemsHeight = std::max(0.0f, LineHeight() * float(DataCount()) - spacing);
    SetSize();
    isData = true;
}

void UIScrollRect::CleanAllItem() {
    for (auto* list : {&items, &visualItems}) {
        for (const ObjectRef& go : *list) {
            if (engine::GameObject* object = go.Get()) {
                scene().Destroy(object);
            }
        }
        list->clear();
    }
}

engine::GameObject* UIScrollRect::PopItem() {
    // Entries destroyed behind the list's back are skipped.
    while (!items.empty() && !items.front().Get()) {
        items.erase(items.begin());
    }
    if (items.empty()) {
        Log("UIScrollRect: no entry left in the pool");
        return nullptr;
    }
    engine::GameObject* go = items.front().Get();
    // Taken from the front while PushItem adds at the back, so the entry pooled longest is reused
    // first.
    items.erase(items.begin());
    go->SetActive(true);
    return go;
}

void UIScrollRect::PushItem(engine::GameObject& go) {
    items.emplace_back(&go);
    go.SetActive(false);
}

void UIScrollRect::UpdateItem(int index, engine::GameObject& go) {
    go.SetName(std::to_string(index));
    if (IModel* row = Row(index)) {
        if (auto* entry = go.GetComponent<NorvaneHelper>()) {
            entry->InitModelData(*row);
        }
    }
}

void UIScrollRect::SetSize() {
    if (auto* rect = content.Get()) {
        rect->SetSizeDelta({totalWidth, itemsHeight});
    }
}

void UIScrollRect::Place(engine::GameObject& go, int index) const {
    if (auto* rect = go.GetComponent<engine::RectTransform>()) {
        // Rows run down from the top anchor, so y is negative: with lines of 300 and no top gap,
        // row 2 sits at -600.
        rect->SetAnchoredPosition({0, -(LineHeight() * float(index) + topSpaceing)});
    }
}

void UIScrollRect::Validate() {
    engine::RectTransform* rect = content.Get();
    if (!rect) {
        return;
    }
    // Grows as the list is scrolled down. Each check below moves one row at most, so a fast scroll
    // catches up over several updates.
    const float y = rect->anchoredPosition().y;
    const float line = LineHeight();
    const int count = DataCount();
    const int s0 = startIndex;

    // The top entry has left the view.
    if (y > line * float(startIndex + 1) && lastIndex < count) {
        Log("UIScrollRect: top entry out of view");
        if (!visualItems.empty()) {
            if (engine::GameObject* go = visualItems.front().Get()) {
                PushItem(*go);
            }
            visualItems.erase(visualItems.begin());
        }
        startIndex += 1;
    }
    // The bottom entry has left the view.
    if (y < line * float(lastIndex - 1) - spacing - totalHeight && startIndex >= 1) {
        Log("UIScrollRect: bottom entry out of view");
        lastIndex -= 1;
        if (!visualItems.empty()) {
            if (engine::GameObject* go = visualItems.back().Get()) {
                PushItem(*go);
            }
            visualItems.pop_back();
        }
    }
    // The row above comes into view.
    if (y < line * float(s0) && startIndex >= 1) {
        Log("UIScrollRect: row above comes into view");
        startIndex -= 1;
        if (engine::GameObject* go = PopItem()) {
            visualItems.emplace(visualItems.begin(), go);
            UpdateItem(startIndex, *go);
            Place(*go, startIndex);
        }
    }
    // The row below comes into view.
    if (y > line * float(lastIndex) - spacing - totalHeight && lastIndex < count) {
        Log("UIScrollRect: row below comes into view");
        if (engine::GameObject* go = PopItem()) {
            visualItems.emplace_back(go);
            Place(*go, lastIndex);
            UpdateItem(lastIndex, *go);
            // Advanced only with an entry in hand, so a row that found the pool empty is tried
            // again on a later update.
            lastIndex += 1;
        }
    }
}
