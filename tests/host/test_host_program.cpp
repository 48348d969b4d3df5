// Starts the built Tallyvane program: with its own application library, without one, and with a stand-in library
// that reports what the host handed to its entry.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int processTimeoutMs = 60000;

struct Run {
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QByteArray standardOutput;
    QByteArray standardError;
};

QStringList lines(const QByteArray& text) {
    return QString::fromUtf8(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class TestHostProgram final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_runtimeDir;
    QTemporaryDir m_scratch;

    Run run(const QString& program, const QStringList& arguments) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Keeps Qt's own start-up notes off standard error, which the tests read line by line.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeDir.path());
        // Nor does a run reach the keyring of whoever runs the tests.
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=") + m_runtimeDir.filePath(QStringLiteral("no-session-bus")));
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        if (!process.waitForFinished(processTimeoutMs)) {
            process.kill();
            process.waitForFinished();
        }
        return {process.exitCode(), process.exitStatus(), process.readAllStandardOutput(),
                process.readAllStandardError()};
    }

    // A copy of the program in `folder`, with `library` (if any) as its data/app.so.
    static QString install(const QTemporaryDir& folder, const QString& library) {
        const QString program = folder.filePath(QStringLiteral("Tallyvane"));
        if (!QFile::copy(QStringLiteral(TALLYVANE_HOST_BINARY), program)) {
            return {};
        }
        if (!library.isEmpty()) {
            QDir(folder.path()).mkdir(QStringLiteral("data"));
            if (!QFile::copy(library, folder.filePath(QStringLiteral("data/app.so")))) {
                return {};
            }
        }
        return program;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_runtimeDir.isValid());
        QFile text(m_scratch.filePath(QStringLiteral("text.so")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a library\n");
    }

    void runsTheBuiltApplicationUntilItsFirstFrame() {
        const Run result = run(QStringLiteral(TALLYVANE_HOST_BINARY), {QStringLiteral("--exit-after-first-frame")});
        QCOMPARE(result.exitStatus, QProcess::NormalExit);
        QVERIFY2(result.exitCode == 0, result.standardError.constData());
    }

    void endsWithOneLineWhenTheLibraryIsUnusable_data() {
        QTest::addColumn<QString>("library");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << QString() << QStringLiteral("the file is missing");
        QTest::newRow("not a library") << m_scratch.filePath(QStringLiteral("text.so"))
                                       << QStringLiteral("cannot load the application library");
        QTest::newRow("no entry") << QStringLiteral(TALLYVANE_NO_ENTRY_LIBRARY) << QStringLiteral("has no entry");
    }

    void endsWithOneLineWhenTheLibraryIsUnusable() {
        QFETCH(QString, library);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        const QString program = install(folder, library);
        QVERIFY(!program.isEmpty());

        const Run result = run(program, {QStringLiteral("--exit-after-first-frame")});

        QCOMPARE(result.exitStatus, QProcess::NormalExit);
        QCOMPARE(result.exitCode, 1);
        const QStringList errorLines = lines(result.standardError);
        QCOMPARE(errorLines.size(), 1);
        QVERIFY2(errorLines.first().startsWith(QStringLiteral("Tallyvane: ")), qPrintable(errorLines.first()));
        QVERIFY2(errorLines.first().contains(reason), qPrintable(errorLines.first()));
        QVERIFY2(errorLines.first().contains(QStringLiteral("app.so")), qPrintable(errorLines.first()));
    }

    // Qt's own options (here -reverse) stay with the toolkit, the host's own with the host.
    void handsTheEntryItsArgumentsPluginsAndHiddenWindow() {
        QTemporaryDir folder;
        const QString program = install(folder, QStringLiteral(TALLYVANE_FAKE_APP_LIBRARY));
        QVERIFY(!program.isEmpty());

        const Run result = run(program, {QStringLiteral("--server"), QStringLiteral("http://127.0.0.1:8787/api/v1"),
                                         QStringLiteral("año 5 €"), QString(), QStringLiteral("-reverse"),
                                         QStringLiteral("--exit-after-first-frame"), QStringLiteral("two words")});

        QCOMPARE(result.exitStatus, QProcess::NormalExit);
        QVERIFY2(result.exitCode == 0, result.standardError.constData());
        const QStringList expected{
            QStringLiteral("window main=1 visible=0 title=Tallyvane"),
            QStringLiteral("plugins secureStore=1 pdfPlatform=1"),
            QStringLiteral("argc=5 terminated=1"),
            QStringLiteral("arg=--server"),
            QStringLiteral("arg=http://127.0.0.1:8787/api/v1"),
            QStringLiteral("arg=año 5 €"),
            QStringLiteral("arg="),
            QStringLiteral("arg=two words"),
        };
        QCOMPARE(lines(result.standardOutput), expected);
    }

    void endsWithTheCodeTheEntryRefusedWith() {
        QTemporaryDir folder;
        const QString program = install(folder, QStringLiteral(TALLYVANE_FAKE_APP_LIBRARY));
        QVERIFY(!program.isEmpty());

        const Run result = run(program, {QStringLiteral("--fake-exit=7")});

        QCOMPARE(result.exitStatus, QProcess::NormalExit);
        QCOMPARE(result.exitCode, 7);
    }
};

QTEST_GUILESS_MAIN(TestHostProgram)
#include "test_host_program.moc"
