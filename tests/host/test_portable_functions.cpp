// The plain functions of the Windows host: argument conversion, DPI arithmetic, title-bar theme, host option.

#include "portable/dpi_scaling.h"
#include "portable/host_arguments.h"
#include "portable/title_bar_theme.h"
#include "portable/utf16_conversion.h"

#include <QTest>

namespace {

std::vector<std::string> toStd(const QStringList& list) {
    std::vector<std::string> out;
    for (const QString& item : list) {
        out.push_back(item.toStdString());
    }
    return out;
}

QStringList toQt(const std::vector<std::string>& list) {
    QStringList out;
    for (const std::string& item : list) {
        out.append(QString::fromStdString(item));
    }
    return out;
}

// Code units as given, unpaired surrogates included.
QString units(std::initializer_list<char16_t> codeUnits) {
    return QString(reinterpret_cast<const QChar*>(std::data(codeUnits)), static_cast<qsizetype>(codeUnits.size()));
}

} // namespace

class TestPortableFunctions final : public QObject {
    Q_OBJECT

private slots:
    void convertsUtf16ToUtf8_data() {
        QTest::addColumn<QString>("utf16");
        QTest::addColumn<QByteArray>("utf8");
        QTest::newRow("empty") << QString() << QByteArray();
        QTest::newRow("ascii") << QStringLiteral("--server") << QByteArray("--server");
        QTest::newRow("two-byte") << QStringLiteral(u"año") << QByteArray("a\xC3\xB1o");
        QTest::newRow("three-byte") << QStringLiteral(u"5 €") << QByteArray("5 \xE2\x82\xAC");
        QTest::newRow("surrogate pair") << QStringLiteral(u"a\U0001F600b")
                                        << QByteArray("a\xF0\x9F\x98\x80"
                                                      "b");
        QTest::newRow("highest code point") << QStringLiteral(u"\U0010FFFF") << QByteArray("\xF4\x8F\xBF\xBF");
        QTest::newRow("lone high at end") << units({u'a', u'b', u'c', 0xD83D}) << QByteArray();
        QTest::newRow("high before ascii") << units({u'a', 0xD83D, u'b'}) << QByteArray();
        QTest::newRow("lone low") << units({u'a', 0xDE00}) << QByteArray();
        QTest::newRow("reversed pair") << units({0xDE00, 0xD83D}) << QByteArray();
    }

    void convertsUtf16ToUtf8() {
        QFETCH(QString, utf16);
        QFETCH(QByteArray, utf8);
        const std::string converted =
            utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(utf16.utf16()), utf16.size()));
        QCOMPARE(QByteArray::fromStdString(converted), utf8);
    }

    void scalesWindowForDpi_data() {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QRect>("logical");
        QTest::addColumn<QRect>("physical");
        const QRect window(10, 10, 1280, 720);
        QTest::newRow("100 %") << 96 << window << window;
        QTest::newRow("125 % truncates the origin") << 120 << window << QRect(12, 12, 1600, 900);
        QTest::newRow("150 %") << 144 << window << QRect(15, 15, 1920, 1080);
        QTest::newRow("175 %") << 168 << window << QRect(17, 17, 2240, 1260);
        QTest::newRow("whole result stays whole") << 98 << QRect(0, 0, 1920, 96) << QRect(0, 0, 1960, 98);
        QTest::newRow("left of the primary monitor")
            << 120 << QRect(-10, -1300, 1280, 720) << QRect(-12, -1625, 1600, 900);
    }

    void scalesWindowForDpi() {
        QFETCH(int, dpi);
        QFETCH(QRect, logical);
        QFETCH(QRect, physical);
        const WindowRect scaled = scaleForDpi({logical.x(), logical.y(), logical.width(), logical.height()}, dpi);
        QCOMPARE(QRect(scaled.x, scaled.y, scaled.width, scaled.height), physical);
    }

    void choosesTitleBarTheme_data() {
        QTest::addColumn<qint64>("appsUseLightTheme");
        QTest::addColumn<QString>("titleBar");
        constexpr qint64 unreadable = -1;
        QTest::newRow("setting missing") << unreadable << QStringLiteral("unchanged");
        QTest::newRow("apps dark") << qint64(0) << QStringLiteral("dark");
        QTest::newRow("apps light") << qint64(1) << QStringLiteral("light");
        QTest::newRow("unexpected value") << qint64(0xFFFFFFFF) << QStringLiteral("light");
    }

    void choosesTitleBarTheme() {
        QFETCH(qint64, appsUseLightTheme);
        QFETCH(QString, titleBar);
        const std::optional<std::uint32_t> setting =
            appsUseLightTheme < 0 ? std::nullopt : std::optional<std::uint32_t>(appsUseLightTheme);
        const std::optional<bool> dark = darkTitleBarFor(setting);
        QCOMPARE(!dark   ? QStringLiteral("unchanged")
                 : *dark ? QStringLiteral("dark")
                         : QStringLiteral("light"),
                 titleBar);
    }

    void keepsWhatTheToolkitLeft_data() {
        QTest::addColumn<QStringList>("argv");
        QTest::addColumn<QList<int>>("keptByToolkit");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("toolkit options taken out")
            << QStringList{"Tallyvane", "-platform", "offscreen", "--server", "x"} << QList<int>{0, 3, 4}
            << QStringList{"-platform", "offscreen", "--server", "x"} << QStringList{"--server", "x"};
        QTest::newRow("nothing taken") << QStringList{"Tallyvane", "b", "a"} << QList<int>{0, 1, 2}
                                       << QStringList{"b", "a"} << QStringList{"b", "a"};
        QTest::newRow("converted elsewhere, picked by position")
            << QStringList{"Tallyvane", "-style", "fusion", "a?o"} << QList<int>{0, 3}
            << QStringList{"-style", "fusion", "año"} << QStringList{"año"};
        QTest::newRow("command lines that do not line up")
            << QStringList{"Tallyvane", "-reverse", "x"} << QList<int>{0, 2} << QStringList{"x"} << QStringList{"x"};
        QTest::newRow("no arguments") << QStringList{"Tallyvane"} << QList<int>{0} << QStringList() << QStringList();
    }

    void keepsWhatTheToolkitLeft() {
        QFETCH(QStringList, argv);
        QFETCH(QList<int>, keptByToolkit);
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, expected);
        std::vector<std::string> storage = toStd(argv);
        std::vector<char*> original;
        for (std::string& entry : storage) {
            original.push_back(entry.data());
        }
        std::vector<char*> remaining;
        for (const int index : keptByToolkit) {
            remaining.push_back(original[static_cast<std::size_t>(index)]);
        }
        QCOMPARE(toQt(argumentsLeftByToolkit(toStd(arguments), original, remaining)), expected);
    }

    void takesOutTheHostOption_data() {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("forApplication");
        QTest::addColumn<bool>("exitAfterFirstFrame");
        QTest::newRow("nothing") << QStringList() << QStringList() << false;
        QTest::newRow("application's own") << QStringList{"--server", "https://example.org/api/v1"}
                                           << QStringList{"--server", "https://example.org/api/v1"} << false;
        QTest::newRow("host option only") << QStringList{"--exit-after-first-frame"} << QStringList() << true;
        QTest::newRow("among others, order kept")
            << QStringList{"b", "--exit-after-first-frame", "", "a"} << QStringList{"b", "", "a"} << true;
        QTest::newRow("look-alike stays") << QStringList{"--exit-after-first-frame=1", "--exit-after"}
                                          << QStringList{"--exit-after-first-frame=1", "--exit-after"} << false;
    }

    void takesOutTheHostOption() {
        QFETCH(QStringList, given);
        QFETCH(QStringList, forApplication);
        QFETCH(bool, exitAfterFirstFrame);
        const HostArguments parsed = parseHostArguments(toStd(given));
        QCOMPARE(toQt(parsed.appArguments), forApplication);
        QCOMPARE(parsed.exitAfterFirstFrame, exitAfterFirstFrame);
    }
};

QTEST_GUILESS_MAIN(TestPortableFunctions)
#include "test_portable_functions.moc"
