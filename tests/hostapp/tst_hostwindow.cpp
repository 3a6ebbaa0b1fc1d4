// The host's main window with the plug-in loaded and docked, its bars merged into
// the host's tool bar area, driven from the keyboard.

#include "Fixture.h"

#include "hostapp/app/ChineseInterface.h"
#include "hostapp/app/HostWindow.h"
#include "hostapp/board/BoardModel.h"
#include "hostapp/board/BoardWindow.h"
#include "hostapp/db/Database.h"
#include "hostapp/services/ErrorLog.h"
#include "hostapp/services/HostServices.h"
#include "hostapp/services/HostSession.h"
#include "runtime/application.h"
#include "runtime/barmanager.h"
#include "runtime/editors/cxeditors.h"
#include "runtime/form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace {

// talvex-host's start, over the fixture database.
struct HostRun
{
    HostRun()
        : log(dir.filePath(u"talvex-host.log"_s))
        , session(fixture.db(), log, u"admin"_s)
        , root(new FactoryService(session))
    {
        application.setExceptionHandler(
            [this](const std::exception_ptr &error) { session.handleException(error); });
        Rt::setApplication(&application);
        Rt::setScreen(&screen);
        Rt::setMessageBoxResponder([](const Rt::MessageBoxRequest &) { return Rt::Answer::Ok; });
        window = std::make_unique<HostWindow>(session, root.get());
        session.setWindow(window.get());
        window->show();
        window->openPlugin(std::make_unique<PluginHost>(qEnvironmentVariable("TALVEX_BIN_DIR")
                                                        + u"/libTalvex.so"_s),
                           u"KQ_EXCHANGE"_s, 1001);
        window->activateWindow();
    }
    ~HostRun()
    {
        window->closePlugin();
        window.reset();
        Rt::setMessageBoxResponder({});
        Rt::setApplication(nullptr);
        Rt::setScreen(nullptr);
    }

    template <typename T = QWidget> T *pluginChild(const QString &name) const
    {
        return window->pluginWindow()->findChild<T *>(name);
    }

    Fixture fixture;
    QTemporaryDir dir;
    ErrorLog log;
    HostSession session;
    IntfPtr<IFactoryIntf> root;
    TApplication application;
    TScreen screen;
    std::unique_ptr<HostWindow> window;
};

// The entry of the 数据 menu with that text; null when there is none.
QAction *dataMenuEntry(const HostRun &host, const QString &text)
{
    for (QAction *action : host.window->menuBar()->actions().at(1)->menu()->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

} // namespace

class HostWindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The plug-in's bar shows in the host's tool bar area, not in its own window.
    void pluginBarIsMergedIntoTheHost()
    {
        HostRun host;
        auto *bar = host.window->findChild<QToolBar *>(u"dxToolBar"_s);
        QVERIFY(bar);
        QCOMPARE(bar->parentWidget(), host.window.get());
        QVERIFY(!host.window->pluginWindow()->isAncestorOf(bar));
    }

    // Every command of the host's tool bar shows its picture at the bar's size.
    void toolBarIconsShareOneSize()
    {
        HostRun host;
        auto *bar = host.window->findChild<QToolBar *>(u"hostToolBar"_s);
        QVERIFY(bar);
        QVERIFY(!bar->actions().isEmpty());
        for (const QAction *action : bar->actions())
            QCOMPARE(action->icon().pixmap(bar->iconSize()).size(), bar->iconSize());
    }

    void mnemonicsWorkFromAnywhereInTheHost_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("department tree") << u"tlTypeList"_s;
        QTest::newRow("grid") << u"cxGrid3"_s;
        QTest::newRow("search text") << u"edtEmployeeCode"_s;
        QTest::newRow("host's log panel") << u"logPanel"_s;
    }

    void mnemonicsWorkFromAnywhereInTheHost()
    {
        QFETCH(QString, focus);
        HostRun host;
        QVERIFY(QTest::qWaitForWindowActive(host.window.get()));
        QWidget *start = host.pluginChild(focus);
        if (auto *panel = host.window->findChild<QDockWidget *>(focus))
            start = panel->widget();
        QVERIFY(start);
        start->setFocus();
        QSignalSpy add(host.pluginChild<TdxBarItem>(u"btnAdd"_s), &TdxBarItem::clicked);
        QSignalSpy search(host.pluginChild<QPushButton>(u"btnQry"_s), &QPushButton::clicked);

        // The add command opens the editor modally: note it and close it.
        QString opened;
        QTimer::singleShot(0, [&opened] {
            if (QWidget *editor = QApplication::activeModalWidget()) {
                opened = editor->windowTitle();
                editor->close();
            }
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier);
        QCOMPARE(add.count(), 1);
        QCOMPARE(opened, u"新增调班"_s);
        host.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(host.window.get()));
        start->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::AltModifier);
        QTRY_COMPARE(search.count(), 1);
        QCOMPARE(add.count(), 1);
    }

    // One key, one command: the plug-in's mnemonics and the host's menus and
    // shortcuts never share a key, which would make Qt do neither.
    void noKeyIsTakenTwice()
    {
        HostRun host;
        QList<QKeySequence> keys;
        for (QAction *menu : host.window->menuBar()->actions())
            keys << QKeySequence::mnemonic(menu->text());
        for (QAction *action : host.window->findChildren<QAction *>()) {
            if (!action->shortcut().isEmpty())
                keys << action->shortcut();
        }
        for (QAbstractButton *button : host.window->findChildren<QAbstractButton *>()) {
            if (button->isVisible())
                keys << QKeySequence::mnemonic(button->text());
        }
        for (QLabel *label : host.window->findChildren<QLabel *>()) {
            if (label->isVisible() && label->buddy())
                keys << QKeySequence::mnemonic(label->text());
        }
        keys.removeAll(QKeySequence());

        QStringList taken;
        for (const QKeySequence &key : std::as_const(keys))
            taken << key.toString();
        for (const QString &key : {u"Alt+F"_s, u"Alt+D"_s, u"Alt+H"_s, u"Alt+L"_s, u"Alt+Q"_s})
            QVERIFY2(taken.contains(key), qPrintable(key));
        for (const QString &key : std::as_const(taken))
            QVERIFY2(taken.count(key) == 1, qPrintable(key + u" is taken twice"_s));
    }

    // Closed with its own button, the log panel comes back from the menu.
    void logPanelComesBackFromTheMenu()
    {
        HostRun host;
        auto *panel = host.window->findChild<QDockWidget *>(u"logPanel"_s);
        QVERIFY(panel && panel->isVisible());
        panel->close();
        QVERIFY(!panel->isVisible());
        QAction *entry = nullptr;
        for (QAction *menu : host.window->menuBar()->actions()) {
            for (QAction *action : menu->menu()->actions()) {
                if (action->text() == u"错误日志(&E)"_s)
                    entry = action;
            }
        }
        QVERIFY(entry);
        entry->trigger();
        QVERIFY(panel->isVisible());
    }

    // 数据 → 排班总览 opens one board; asked for again, the same one comes forward.
    void boardOpensOnceFromTheDataMenu()
    {
        HostRun host;
        QAction *entry = dataMenuEntry(host, u"排班总览(&B)"_s);
        QVERIFY(entry);
        entry->trigger();
        entry->trigger();
        const QList<BoardWindow *> boards = host.window->findChildren<BoardWindow *>();
        QCOMPARE(boards.size(), 1);
        QVERIFY(boards.first()->isVisible());
        QCOMPARE(boards.first()->model().rowCount(), 4);
    }

    // The board's 对调 writes through the host's actions: both employees' days
    // change, the operator is told, and the board shows the exchanges at once.
    void boardSwapWritesAndTheBoardFollows()
    {
        HostRun host;
        QStringList told;
        Rt::setMessageBoxResponder([&told](const Rt::MessageBoxRequest &request) {
            told << request.text;
            return Rt::Answer::Ok;
        });
        dataMenuEntry(host, u"排班总览(&B)"_s)->trigger();
        auto *board = host.window->findChild<BoardWindow *>();
        QVERIFY(board);
        board->findChild<TcxDateEdit *>(u"edtFrom"_s)->setDate({2026, 11, 28});
        board->findChild<TcxDateEdit *>(u"edtTo"_s)->setDate({2026, 11, 29});
        board->findChild<QPushButton *>(u"btnRefresh"_s)->click();
        const BoardModel &model = board->model();
        const QModelIndex wangFang = model.index(0, BoardModel::FirstDay);
        const QModelIndex ouYang = model.index(1, BoardModel::FirstDay);
        QCOMPARE(wangFang.data().toString(), u"08:00-12:00 13:00-17:30"_s);
        QCOMPARE(ouYang.data().toString(), u"15:00-23:00"_s);

        QItemSelection cells(wangFang, wangFang);
        cells.select(ouYang, ouYang);
        board->findChild<QTableView *>(u"tvBoard"_s)
            ->selectionModel()
            ->select(cells, QItemSelectionModel::ClearAndSelect);
        board->findChild<QPushButton *>(u"btnSwap"_s)->click();

        QCOMPARE(told.size(), 1);
        QCOMPARE(
            host.fixture.db().queryValue(u"select count(1) from Kq_ExchangeClass where ExchgDate = "
                                         "to_date('2026-11-28','yyyy-mm-dd')"_s),
            u"2"_s);
        QCOMPARE(model.index(0, BoardModel::FirstDay).data().toString(), u"*15:00-23:00"_s);
        QCOMPARE(model.index(1, BoardModel::FirstDay).data().toString(),
                 u"*08:00-12:00 13:00-17:30"_s);
    }

    void aboutBoxShowsTheVersion()
    {
        HostRun host;
        QString shown;
        Rt::setMessageBoxResponder([&shown](const Rt::MessageBoxRequest &request) {
            shown = request.text;
            return Rt::Answer::Ok;
        });
        QMenu *help = host.window->menuBar()->actions().last()->menu();
        help->actions().first()->trigger();
        QVERIFY2(shown.contains(u"版本：%1"_s.arg(QStringLiteral(TALVEX_VERSION))),
                 qPrintable(shown));
    }

    // Whatever the session's locale, the calendar and Qt's buttons are Chinese.
    void interfaceIsChineseInAnyLocale_data()
    {
        QTest::addColumn<QLocale>("session");
        QTest::newRow("C") << QLocale::c();
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany);
    }

    void interfaceIsChineseInAnyLocale()
    {
        QFETCH(QLocale, session);
        const QLocale before;
        QLocale::setDefault(session);
        QTranslator qtTexts;
        ChineseInterface::install(qtTexts);
        const QCalendarWidget calendar;
        const QString december = calendar.locale().standaloneMonthName(12);
        const QString ok = QCoreApplication::translate("QPlatformTheme", "OK");
        QCoreApplication::removeTranslator(&qtTexts);
        QLocale::setDefault(before);
        QCOMPARE(december, u"十二月"_s);
        QCOMPARE(ok, u"确定"_s);
    }

    // The status bar and the About box name the database as the operator reads it.
    void databaseIsShownReadably_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("shown");
        QTest::newRow("file") << u"/home/op/考勤 2026.db"_s << u"/home/op/考勤 2026.db"_s;
        QTest::newRow("socket folder")
            << u"postgresql://talvex@/kaoqin?host=%2Frun%2Fpostgresql&port=5432"_s
            << u"postgresql://talvex@/kaoqin?host=/run/postgresql&port=5432"_s;
        QTest::newRow("password") << u"postgresql://talvex:s%40cret@dbserver:5432/kaoqin"_s
                                  << u"postgresql://talvex@dbserver:5432/kaoqin"_s;
    }

    void databaseIsShownReadably()
    {
        QFETCH(QString, location);
        QFETCH(QString, shown);
        QCOMPARE(readableLocation(location), shown);
    }
};

QTEST_MAIN(HostWindowTest)
#include "tst_hostwindow.moc"
