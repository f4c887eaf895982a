#pragma once

#include <memory>
#include <vector>

#include "core/IModel.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScrollView.h"

/// A vertical list over a long data list inside a scroll view: it creates only as many entries
/// as fit in the view plus one, and as the content scrolls it moves the entries that leave the
/// view at one end to the other end, filled with the row that comes into view. It sits on the
/// scroll view's object; each entry carries a NorvaneHelper component whose InitModelData
/// receives its row.
class UIScrollRect : public engine::Component {
public:
    using ObjectRef = engine::Handle<engine::GameObject>;

    /// The entry to copy (an object made from a template, kept inactive).
    ObjectRef itemCell;
    engine::Handle<engine::ScrollView> scrollRect;
    /// Created entries not in view, inactive.
    std::vector<ObjectRef> items;
    /// Entries in view, in data order from startIndex.
    std::vector<ObjectRef> visualItems;
    /// The view's size, canvas pixels.
    float totalHeight = 0;
    float totalWidth = 0;
    /// Height of all rows.
    float itemsHeight = 0;
    /// Height of one entry and the gaps, canvas pixels.
    float minHeight = 100;
    float spacing = 10;
    float topSpaceing = 30;
    /// Entries created per fill: enough for the view plus one.
    int visualNums = 0;
    /// Data index of the first entry in view, and one past the last.
    int startIndex = 0;
    int lastIndex = 0;
    /// The rows to show; the caller sets it before SetData.
    std::vector<std::shared_ptr<IModel>> dataList;
    /// The list has been filled: the scroll is followed every frame.
    bool isData = false;
    engine::Handle<engine::RectTransform> content;

    /// Measures the view and finds the scroll view's content.
    void Awake() override;
    void Update(float dt) override;

    /// Fills the view from dataList with a fresh set of entries (empty the list first when it
    /// was filled before).
    void SetData();
    /// Destroys every created entry, pooled or in view.
    void CleanAllItem();
    int DataCount() const { return int(dataList.size()); }
    /// One entry and its gap.
    float LineHeight() const { return minHeight + spacing; }
    /// Entries never go one by one; kept for callers that ask.
    void DeleteItem() {}

    void Init();
    void AddItem(IModel* _model);
    /// The pool's first entry, activated, or nullptr when the pool is empty.
    engine::GameObject* PopItem();
    void PushItem(engine::GameObject& go);
    /// Names the entry after its row and fills it with that row.
    void UpdateItem(int index, engine::GameObject& go);
    void SetSize();
    /// Moves at most one entry per rule, following the content's scroll position.
    void Validate();

private:
    void Measure();
    void Place(engine::GameObject& go, int index) const;
    IModel* Row(int index) const;
};
