// Buttons that take places as they are shown: first free place, kept while
// shown, freed when hidden, and a button with no place left stays put.

#include "core/ui/button_slots.h"
#include "ui_fixture.h"

namespace he::testing {
namespace {

class ButtonPlaces : public UiTest {
protected:
    ButtonPlaces() {
        canvas_object.add_part<ButtonSlots>().slots = {Vec2(-100, 50), Vec2(-300, 50)};
        for (const char* name : {"A", "B", "C"}) {
            SceneObject& b = rect(name, canvas_object, kOwnPlace, Vec2(100, 40), Vec2(1, 0));
            b.set_active(false);
            b.add_part<SlotButton>();
        }
    }
    Vec2 place(const char* name) { return at(std::string("Canvas/") + name).get_part<UIRect>()->anchored_position(); }
    void show(const char* name, bool on) { at(std::string("Canvas/") + name).set_active(on); }

    static constexpr Vec2 kOwnPlace{-500, 300};
};

TEST_F(ButtonPlaces, EachShownButtonTakesTheFirstFreePlaceAndKeepsIt) {
    show("A", true);
    show("B", true);
    EXPECT_EQ(place("A"), Vec2(-100, 50));
    EXPECT_EQ(place("B"), Vec2(-300, 50));
    // A hides: its place is the first free one for C, and B does not move.
    show("A", false);
    show("C", true);
    EXPECT_EQ(place("C"), Vec2(-100, 50));
    EXPECT_EQ(place("B"), Vec2(-300, 50));
    // Shown again while shown: it stays where it is.
    show("C", true);
    EXPECT_EQ(place("C"), Vec2(-100, 50));
    EXPECT_EQ(host.log().count(LogLevel::Warning), 0u);
}

TEST_F(ButtonPlaces, AButtonWithNoPlaceLeftStaysWhereItsFilePutsItAndSaysSo) {
    show("A", true);
    show("B", true);
    show("C", true);
    EXPECT_EQ(place("C"), kOwnPlace);
    EXPECT_EQ(host.log().count(LogLevel::Warning), 1u);
    // A place freed by a hidden button is taken at the next showing.
    show("B", false);
    show("C", false);
    show("C", true);
    EXPECT_EQ(place("C"), Vec2(-300, 50));
}

}  // namespace
}  // namespace he::testing
