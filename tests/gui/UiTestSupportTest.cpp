#include "UiTestSupport.h"

#include "gui/UMain.h"

#include <QPushButton>
#include <QTest>

// Checks the helpers themselves: a test that looks for a control the window lacks fails by the
// control's name, and the tests after it still run. Two of these tests fail on purpose; CTest
// reads the output for that.
class UiTestSupportTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void missingControlFailsByName()
    {
        QWidget window;
        FIND_CHILD(button, QPushButton, &window, "noSuchButton");
        button->click();
    }

    void missingControlInAHelperFailsByName()
    {
        TMain main;
        trigger(main, "noSuchAction");
    }

    void testsAfterThemStillRun() { QVERIFY(true); }
};

QTEST_MAIN(UiTestSupportTest)
#include "UiTestSupportTest.moc"
