/*
 * Checks a scrolling list that shows many rows through a few reused entries. Most tests build a
 * small list by hand, fill it with numbered rows, move the scroll offset and step the scene, then
 * read which rows are shown. Entries move between visualItems, which are active and in row order,
 * and items, which wait inactive. The last test repeats this in the real shop by dragging.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/NorvaneHelper.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ScrollView.h"
#include "shop/ShopWorld.h"
#include "ui/UIScrollRect.h"

namespace {

/// A record that only knows its row.
class RowModel : public IModel {
public:
    explicit RowModel(int row) : row(row) {}
    int row;
};

/// An entry that remembers the row it shows.
class RowEntry : public NorvaneHelper {
public:
    void InitModelData(IModel& _model) override {
        // A cast to a reference throws std::bad_cast for another kind of model, so a wrong record
        // cannot go unnoticed.
        row = dynamic_cast<RowModel&>(_model).row;
        ++fills;
    }
    // Stays -1 until the list fills the entry, which no real row number equals.
    int row = -1;
    int fills = 0;
};

/// A 600 × 700 list on a canvas, with entries from the template "Prefabs/Row".
class ScrollList : public ::testing::Test {
protected:
    // Resources() runs before the members exist, which is why it is a static function.
    ScrollList() : scene(Resources()) {
        platform::Services::Reset();
        platform::Services::Set<platform::ILog>(std::make_unique<testing_support::CapturingLog>());
        engine::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& view = scene.CreateObject("List", &canvas);
        auto& rect = view.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({600, 700});
        engine::GameObject& content = scene.CreateObject("Content", &view);
        auto& contentRect = content.AddComponent<engine::RectTransform>();
        // Anchors and pivot at the top centre make the content hang down from the top edge of the
        // view. Rows therefore have negative y values, and a taller content grows downwards.
        contentRect.SetAnchors({0.5f, 1}, {0.5f, 1});
        contentRect.SetPivot({0.5f, 1});
        contentRect.SetAnchoredPosition({0, 0});
        scroll = &view.AddComponent<engine::ScrollView>();
        scroll->content = engine::Handle<engine::RectTransform>(&contentRect);
        list = &view.AddComponent<UIScrollRect>();
        // The pattern cell is a child of the canvas, not of the content, so the content's child
        // count covers only the entries the list makes.
        engine::GameObject& cell = scene.Instantiate("Prefabs/Row", &canvas);
        cell.SetActive(false);
        list->itemCell = engine::Handle<engine::GameObject>(&cell);
        this->content = &content;
    }
    ~ScrollList() override { platform::Services::Reset(); }

    static std::shared_ptr<engine::Resources> Resources() {
        auto resources = std::make_shared<engine::Resources>();
        resources->RegisterTemplate("Prefabs/Row", [](engine::GameObject& root) {
            root.AddComponent<engine::RectTransform>().SetSizeDelta({560, 100});
            root.AddComponent<RowEntry>();
        });
        return resources;
    }

    // Appends rows numbered from 0 and hands them over once at the end. A second call would add
    // rows with the same numbers again.
    void Fill(int rows) {
        for (int i = 0; i < rows; ++i) {
            list->dataList.push_back(std::make_shared<RowModel>(i));
        }
        list->SetData();
    }
    /// The rows shown, in list order, checked against each entry's name and place.
    std::vector<int> ShownRows() const {
        std::vector<int> rows;
        for (const auto& handle : list->visualItems) {
            engine::GameObject& go = *handle.Get();
            int row = go.GetComponent<RowEntry>()->row;
            EXPECT_TRUE(go.activeSelf());
            EXPECT_EQ(go.name(), std::to_string(row));
            // Rows are 110 apart, the entry's 100 plus a gap of 10, and the first lies at -30. Row
            // 2 must be at -(220 + 30) = -250.
            EXPECT_FLOAT_EQ(go.GetComponent<engine::RectTransform>()->anchoredPosition().y,
                            -(110.0f * float(row) + 30));
            rows.push_back(row);
        }
        return rows;
    }
    float ContentHeight() const { return list->content->sizeDelta().y; }

    engine::Scene scene;
    engine::ScrollView* scroll = nullptr;
    UIScrollRect* list = nullptr;
    engine::GameObject* content = nullptr;
};

TEST_F(ScrollList, ALongListShowsWhatFitsAndKeepsOneEntryWaiting) {
    Fill(40);
    // Row 6 starts at 690, just inside the view of 700, and row 7 would start at 800. That makes
    // seven rows shown and one entry in reserve.
    EXPECT_EQ(list->visualNums, 8);
    EXPECT_EQ(ShownRows(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    ASSERT_EQ(list->items.size(), 1u);
    EXPECT_FALSE(list->items[0]->activeSelf());
    // 40 rows of 110 without the last gap: 4400 - 10.
    EXPECT_FLOAT_EQ(ContentHeight(), 4390);
    EXPECT_EQ(content->childCount(), 8u);
}

TEST_F(ScrollList, AShortListMakesTheSameEntriesAndShowsEveryRow) {
    Fill(5);
    // The number of entries follows the height of the view, not the number of rows, so three of
    // the eight stay waiting.
    EXPECT_EQ(content->childCount(), 8u);
    EXPECT_EQ(ShownRows(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(list->items.size(), 3u);
    EXPECT_FLOAT_EQ(ContentHeight(), 540);
    // The per-frame update must not take rows away or ask for a row 5 that does not exist.
    scene.Step(1.0f / 60);
    EXPECT_EQ(ShownRows(), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(ScrollList, ScrollingMoreThanALineMovesTheTopEntryAndShowsTheNextRowInOneFrame) {
    Fill(40);
    // Remembered before scrolling, to show afterwards that these two entries swapped roles and no
    // new one was made.
    engine::GameObject* waiting = list->items[0].Get();
    engine::GameObject* top = list->visualItems[0].Get();
    scene.Step(1.0f / 60);
    // More than one line of 110. The view now ends at 820, so row 7 at 800 comes in while row 0
    // goes out.
    scroll->SetScrollOffset(120);
    scene.Step(1.0f / 60);

    EXPECT_EQ(ShownRows(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(list->visualItems.back().Get(), waiting);
    ASSERT_EQ(list->items.size(), 1u);
    EXPECT_EQ(list->items[0].Get(), top);
    EXPECT_FALSE(top->activeSelf());
}

TEST_F(ScrollList, FollowsAScrollToTheEndAndBackWithTheSameEntries) {
    Fill(40);
    std::vector<engine::GameObject*> created;
    for (std::size_t i = 0; i < content->childCount(); ++i) {
        created.push_back(content->GetChild(i));
    }
    const float range = 4390 - 700;
    // Steps of 37 are shorter than a line, so no frame skips a whole row.
    for (float offset = 0; offset <= range; offset += 37) {
        scroll->SetScrollOffset(offset);
        scene.Step(1.0f / 60);
    }
    // The loop ends at 3663, the last multiple of 37 within the range of 3690, so the exact end is
    // set here. The extra frames give the list time to settle.
    scroll->SetScrollOffset(range);
    for (int i = 0; i < 10; ++i) {
        scene.Step(1.0f / 60);
    }
    std::vector<int> atEnd = ShownRows();
    ASSERT_FALSE(atEnd.empty());
    EXPECT_EQ(atEnd.back(), 39);
    // The first row shown must start at or above the offset of 3690, so it can be row 33 at 3660
    // but not row 34 at 3770.
    EXPECT_LE(atEnd.front() * 110 + 30, int(range));  // no gap at the top of the view

    for (float offset = range; offset >= 0; offset -= 37) {
        scroll->SetScrollOffset(offset);
        scene.Step(1.0f / 60);
    }
    scroll->SetScrollOffset(0);
    for (int i = 0; i < 10; ++i) {
        scene.Step(1.0f / 60);
    }
    // Back at the top the bottom entry is only taken away while a row above is out of view,
    // so all eight entries stay in place, the last one just below the view.
    EXPECT_EQ(ShownRows(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    ASSERT_EQ(content->childCount(), created.size());
    // Compares the addresses position by position, so the children must also keep their order
    // under the content.
    for (std::size_t i = 0; i < created.size(); ++i) {
        EXPECT_EQ(content->GetChild(i), created[i]);  // reused, never replaced
    }
}

TEST_F(ScrollList, CleaningDestroysEveryEntry) {
    Fill(40);
    list->CleanAllItem();
    // The children are counted after a frame, when the destruction has taken effect.
    scene.Step(1.0f / 60);
    EXPECT_EQ(content->childCount(), 0u);
    EXPECT_TRUE(list->items.empty());
    EXPECT_TRUE(list->visualItems.empty());
    scroll->SetScrollOffset(300);
    scene.Step(1.0f / 60);  // nothing left to move
    EXPECT_TRUE(list->visualItems.empty());
}

/// The real shop, opened with the HUD's button, scrolled by dragging through all 40 units.
TEST(ShopScroll, TheShopScrollsThroughFortyEntriesWithAtMostVisualNumsEntries) {
    shop_test::ShopWorld world;
    world.Reach(3);
    ShopManager& shop = world.OpenShop();
    UIScrollRect& list = *shop.buildScrollView;
    engine::GameObject& content = list.content->gameObject();
    ASSERT_EQ(list.visualNums, 8);
    ASSERT_EQ(list.DataCount(), 40);

    engine::Rect view = list.transform().rectTransform()->ScreenRect();
    // Screen y grows downwards, so low is the point near the bottom edge. Dragging from low to
    // high pulls the content up and brings later rows into view.
    engine::Vector2 low{view.x + 40, view.y + view.height - 60};
    engine::Vector2 high{view.x + 40, view.y + 60};
    int shownLast = -1;
    // Stops as soon as the last row has been shown; the limit of 20 drags keeps a list that does
    // not move from looping forever.
    for (int drag = 0; drag < 20 && shownLast < 39; ++drag) {
        world.driver->Drag(low, high, 30);
        world.driver->Frames(5);
        EXPECT_LE(int(content.childCount()), list.visualNums);
        for (const auto& entry : list.visualItems) {
            shownLast = std::max(shownLast, std::stoi(entry->name()));
            // Entries are named after their row, counted from 0, while levels start at 1: row 39
            // is level 40. A reused entry with stale contents would fail here.
            ASSERT_EQ(entry->GetComponent<ShopItemView>()->buildLv, std::stoi(entry->name()) + 1);
        }
    }
    EXPECT_EQ(shownLast, 39);
    EXPECT_TRUE(world.scene->Find("Canvas/Store/Panel/BuildList/Content/39/BuyBtn"));
    EXPECT_EQ(world.Entry(40)->buildNameText->text(), "???????");
}

}  // namespace
