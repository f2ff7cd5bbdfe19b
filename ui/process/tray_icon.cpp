#include "ui/process/tray_icon.h"

#include "core/character_size.h"
#include "core/hiding.h"
#include "core/mascot.h"
#include "core/startup.h"
#include "settings/choice_menu.h"
#include "settings/outside_commands.h"
#include "ui/desktop/desktop_backend.h"
#include "ui/process/status_notifier_watch.h"
#include "ui/widgets/form1.h"

#include <QActionGroup>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

#include <cstdio>

namespace {
QIcon programIcon() {
    QIcon own;
    for (const int size : {48, 64}) {
        own.addFile(QStringLiteral(":/icons/sanpo-%1.png").arg(size), QSize(size, size));
    }
    return QIcon::fromTheme(QStringLiteral("sanpo"), own);
}
} // namespace

TrayIcon::TrayIcon(Mascot& m, Form1& form, Autostart autostart, DesktopBackend* desktop)
    : m_(m), form_(form), autostart_(std::move(autostart)), menu_(std::make_unique<QMenu>()) {
    shown_ = menu_->addAction(QStringLiteral("隠れる"), this, &TrayIcon::toggle);
    settings_ = menu_->addAction(QStringLiteral("設定変更する"), this,
                                 [this] { open(ActionCode::Settings); });
    feeds_ =
        menu_->addAction(QStringLiteral("RSSメニュー"), this, [this] { open(ActionCode::Feeds); });
    sizes_ = menu_->addMenu(QStringLiteral("大きさ"));
    menu_->addSeparator();
    atLogin_ = menu_->addAction(QStringLiteral("ログイン時に起動する"));
    atLogin_->setCheckable(true);
    connect(atLogin_, &QAction::triggered, this, [this](bool on) {
        const bool now = autostart_.setEnabled(on);
        atLogin_->setChecked(now);
        if (on && !now) {
            // Refused where the user looks, and where a log is kept.
            if (icon_ != nullptr) {
                icon_->showMessage(QStringLiteral("sanpo"),
                                   QStringLiteral("ログイン時に起動する設定を作れませんでした。"),
                                   QSystemTrayIcon::Warning);
            }
            std::fprintf(stderr, "sanpo: cannot make %s start the mascot at login.\n",
                         qUtf8Printable(autostart_.path()));
        }
    });
    menu_->addSeparator();
    // Saves and ends the program exactly as Esc does.
    menu_->addAction(QStringLiteral("終了する"), this, [this] { Form_KeyDown(m_, kKeyEscape, 0); });
    connect(menu_.get(), &QMenu::aboutToShow, this, &TrayIcon::refresh);
    connect(&form_, &Form1::hiddenChanged, this, &TrayIcon::refresh);
    refresh();

    auto* bus = new StatusNotifierWatch(QDBusConnection::sessionBus());
    busTray_.reset(bus);
    connect(bus, &StatusNotifierWatch::hostReady, this, &TrayIcon::makeIcon);
    if (desktop != nullptr) {
        ownTray_ = desktop->watchOwnTray([this] { makeIcon(); });
    }
}

void TrayIcon::makeIcon() {
    if (icon_ != nullptr) {
        return;
    }
    // Qt chooses the desktop bus's tray where it has a host now, else the
    // window system's own one, for the whole run.
    icon_ = new QSystemTrayIcon(programIcon(), this);
    icon_->setToolTip(QStringLiteral("sanpo"));
    icon_->setContextMenu(menu_.get());
    connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        if (r == QSystemTrayIcon::Trigger) {
            toggle();
        }
    });
    icon_->show();
    // The watches may be what called: they go once they have returned.
    for (std::unique_ptr<QObject>* watch : {&busTray_, &ownTray_}) {
        if (*watch) {
            watch->release()->deleteLater();
        }
    }
}

TrayIcon::~TrayIcon() = default;

void TrayIcon::refresh() {
    shown_->setText(isHidden(m_) ? QStringLiteral("出てくる") : QStringLiteral("隠れる"));
    const bool running = m_.st.phase == Phase::Running;
    settings_->setEnabled(running);
    feeds_->setEnabled(running);
    // Before the data file is read, a size set now would be read over.
    sizes_->setEnabled(m_.stateReady);
    fillSizes();
    atLogin_->setChecked(autostart_.enabled());
}

void TrayIcon::fillSizes() {
    // Filled before the menu shows, not as the submenu opens: trays that
    // show the menu over the desktop bus may not say when a submenu opens.
    const int current = displayPercent(m_.st);
    const std::vector<int> choices = displayScaleChoices(current);
    if (choices != sizeChoices_) {
        sizeChoices_ = choices;
        sizes_->clear();
        delete sizeGroup_;
        sizeGroup_ = new QActionGroup(sizes_); // one size ticked
        for (const int percent : choices) {
            QAction* size = sizes_->addAction(displayScaleCaption(percent), this, [this, percent] {
                // Applied at once, saved with the next save.
                setDisplayScale(m_, percent);
                form_.sync();
                form_.wakeOnNextTick();
            });
            size->setCheckable(true);
            size->setData(percent);
            sizeGroup_->addAction(size);
        }
    }
    for (QAction* size : sizes_->actions()) {
        size->setChecked(size->data().toInt() == current);
    }
}

void TrayIcon::toggle() {
    toggleShown(m_);
    form_.sync();
    form_.wakeOnNextTick();
}

void TrayIcon::open(int code) {
    if (openFromOutside(m_, code)) {
        form_.sync();
        form_.wakeOnNextTick();
    }
}
