// main() of every test executable: a headless QApplication with its settings
// and runtime folders inside the build tree.
#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const QByteArray home = QUORIN_TEST_HOME;
    QDir().mkpath(QString::fromLocal8Bit(home + "/runtime"));
    QDir().mkpath(QString::fromLocal8Bit(home + "/config"));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_RUNTIME_DIR", home + "/runtime");
    qputenv("XDG_CONFIG_HOME", home + "/config");
    QFile::setPermissions(QString::fromLocal8Bit(home + "/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
