// While a document command runs the main window takes no input, and a dialog it opens does.
#include "entradadetenida.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <optional>

namespace {

// A shown, active main window with a focused line edit and a Ctrl+G action whose triggers are
// counted in disparos.
struct Ventanas
{
    Ventanas()
    {
        auto *central = new QWidget;
        auto *layout = new QVBoxLayout(central);
        campo = new QLineEdit;
        layout->addWidget(campo);
        ventana.setCentralWidget(central);
        accion = new QAction(&ventana);
        accion->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
        ventana.addAction(accion);
        QObject::connect(accion, &QAction::triggered, [this] { ++disparos; });
        ventana.show();
        // Input sent before the window is exposed could be lost for reasons unrelated to the
        // guard.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&ventana));
        ventana.activateWindow();
        campo->setFocus();
    }

    QMainWindow ventana;
    QLineEdit *campo = nullptr;
    QAction *accion = nullptr;
    int disparos = 0;
};

TEST(EntradaDetenida, TheWindowTakesNoKeysClicksOrShortcutsWhileACommandRuns)
{
    Ventanas v;
    // Held in std::optional so the test can end the guard midway with reset().
    std::optional<EntradaDetenida> detenida(std::in_place, &v.ventana);
    QTest::keyClicks(v.campo, QStringLiteral("abc"));
    // The double click must be swallowed too, or the edit could change.
    QTest::mouseDClick(v.campo, Qt::LeftButton);
    QTest::keyClick(v.campo, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(v.campo->text(), QString());
    EXPECT_EQ(v.disparos, 0);
    // A guard within a guard ends nothing early.
    {
        // Its destructor removes only its own filter, so the outer guard keeps blocking the next
        // key.
        const EntradaDetenida interior(&v.ventana);
    }
    QTest::keyClicks(v.campo, QStringLiteral("x"));
    EXPECT_EQ(v.campo->text(), QString());

    detenida.reset();
    QTest::keyClicks(v.campo, QStringLiteral("abc"));
    EXPECT_EQ(v.campo->text(), QStringLiteral("abc"));
    QTest::keyClick(v.campo, Qt::Key_G, Qt::ControlModifier);
    // The same shortcut fires exactly once after reset, so the earlier zero came from the guard
    // and not from a broken action.
    EXPECT_EQ(v.disparos, 1);
}

TEST(EntradaDetenida, ADialogTheCommandOpensKeepsItsInput)
{
    Ventanas v;
    const EntradaDetenida detenida(&v.ventana);
    // Parented to the window but a top-level window of its own, so deLaVentana rejects its widgets
    // and their input passes.
    QDialog dialogo(&v.ventana);
    auto *respuesta = new QLineEdit(&dialogo);
    dialogo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogo));
    QTest::keyClicks(respuesta, QStringLiteral("Si"));
    EXPECT_EQ(respuesta->text(), QStringLiteral("Si"));
}

} // namespace
