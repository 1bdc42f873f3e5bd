// Placement of the parameter window: a fixed dialog centred on the screen,
// whatever the main window does, and the value box placed from it.
#include <gtest/gtest.h>

#include "service/dravo_parameters_actions.h"
#include "service/dravo_parameters_form.h"
#include "shell/log_form.h"
#include "shell/saisie_form.h"
#include "common/screen.h"
#include "station/station_fixture.h"

namespace le {
namespace {

struct ParameterWindowPlacementTest : StationFixture {};

TEST_F(ParameterWindowPlacementTest, WindowIsCentredAndTheValueBoxFollowsIt) {
    Station& s = station();
    s.Log();
    advance(1500);
    DravoParametersForm& w = s.DravoParameters();
    EXPECT_EQ(w.width(), 9360);
    EXPECT_EQ(w.height(), 9315);
    EXPECT_EQ(w.left(), (ScreenWidthTwips - 9360) / 2);
    EXPECT_EQ(w.top(), (ScreenHeightTwips - 9315) / 2);

    int boxLeft = 0, boxTop = 0;
    Form::hooks().modal = [&](Form& f) {
        Form::hooks().modal = nullptr;
        boxLeft = f.left();
        boxTop = f.top();
        static_cast<SaisieForm&>(f).AnnulerSaisie.userClick();
    };
    w.Label61[18].userMouseDown(MouseEvent{1, 0, 100, 50});
    EXPECT_EQ(boxLeft, w.left() + 100 + 4000);
    EXPECT_EQ(boxTop, w.top() + 8160 - 255 * 18 + 100);
}

}  // namespace
}  // namespace le
