// Test entry point shared by every test executable: a QApplication (headless under
// QT_QPA_PLATFORM=offscreen) around GoogleTest, so GUI and non-GUI tests run alike.
// Every test gets a data folder of its own (XDG_DATA_HOME), empty at its start, so the
// register a test makes or changes is never the developer's nor another test's.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

class CarpetaDatosPorPrueba : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo &) override
    {
        m_carpeta = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_carpeta->path()));
    }
    void OnTestEnd(const ::testing::TestInfo &) override
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_proceso.path()));
        m_carpeta.reset();
    }
    // What runs outside a test (suite set-up, static objects) has the process's folder.
    void usarCarpetaDelProceso() { qputenv("XDG_DATA_HOME", QFile::encodeName(m_proceso.path())); }

private:
    QTemporaryDir m_proceso;
    std::unique_ptr<QTemporaryDir> m_carpeta;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    auto *carpetas = new CarpetaDatosPorPrueba;
    carpetas->usarCarpetaDelProceso();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(carpetas);
    return RUN_ALL_TESTS();
}
