#include "ui/screens/generic/add_action_screen_base.h"

#include "l10n/app_localizations_resolver.h"
#include "navigation/navigation_helper.h"
#include "navigation/section_navigator.h"
#include "ui/components/cards/generic_item_card_list.h"
#include "ui/components/shell/app_title_bar.h"

#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

BarcodeKeyEvent barcodeEventOf(const QKeyEvent& event) {
    BarcodeKeyEvent::Kind kind = BarcodeKeyEvent::Kind::up;
    if (event.type() == QEvent::KeyPress)
        kind = event.isAutoRepeat() ? BarcodeKeyEvent::Kind::repeat : BarcodeKeyEvent::Kind::down;
    return {kind, static_cast<Qt::Key>(event.key()), event.text(), event.modifiers().testFlag(Qt::KeypadModifier)};
}

} // namespace

AddActionScreenBase::AddActionScreenBase(std::shared_ptr<const BaseArgs> args, QWidget* parent)
    : QWidget(parent), RemoteState(this), m_args(args ? std::move(args) : std::make_shared<const BaseArgs>()),
      m_clock([] { return std::chrono::steady_clock::now(); }),
      m_titleBar(NavigationHelper::buildAppBar(m_args->title, AppBarLeadingAction::back, this)),
      m_keyArea(new QWidget(this)), m_list(new GenericItemCardList(m_keyArea)) {
    setObjectName(QStringLiteral("addActionScreen"));
    m_keyArea->setObjectName(QStringLiteral("addActionKeyArea"));
    m_keyArea->setFocusPolicy(Qt::StrongFocus);
    m_keyArea->setAccessibleName(m_args->title);
    m_keyArea->installEventFilter(this);

    m_list->setOnAdd([this] { openAdd(); });
    m_list->setOnEdit([this](int index) { openEdit(index); });
    m_list->setOnRemove([this](int index) { removeAt(index); });
    m_list->setOnConfirm([this] { submitItems(); });

    auto* area = new QVBoxLayout(m_keyArea);
    area->setContentsMargins(0, 0, 0, 0);
    area->addWidget(m_list);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_titleBar);
    layout->addWidget(m_keyArea, 1);
    m_list->setConfirmLabel(AppLocalizationsResolver::current().commonConfirm());
}

void AddActionScreenBase::setClock(BarcodeScanner::Clock clock) {
    m_clock = std::move(clock);
}

QString AddActionScreenBase::formBaseRoute() const {
    return QStringLiteral("/clients");
}

QString AddActionScreenBase::confirmLabel() const {
    return AppLocalizationsResolver::current().commonConfirm();
}

void AddActionScreenBase::onBarcodeScanned(const QString&) {}

void AddActionScreenBase::refreshList() {
    m_list->setConfirmLabel(confirmLabel());
    m_list->setItems(pendingCount(), [this](int index, std::function<void()> onEdit, std::function<void()> onRemove) {
        return buildCardAt(index, std::move(onEdit), std::move(onRemove));
    });
}

void AddActionScreenBase::setRemoteState(const std::function<void()>& change) {
    change();
    refreshList();
}

QCoro::Task<> AddActionScreenBase::pushForm(QString route, std::shared_ptr<const BaseArgs> args) {
    SectionNavigator* navigator = SectionNavigator::of(this);
    if (!navigator)
        co_return;
    co_await navigator->pushAndWait(route, std::move(args));
}

bool AddActionScreenBase::eventFilter(QObject* watched, QEvent* event) {
    const bool isKey = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (watched != m_keyArea || !isKey)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const QPointer<AddActionScreenBase> self(this);
    const BarcodeScanner::Handling handling = BarcodeScanner::handleKeyPress(
        m_scan, barcodeEventOf(*key), [this](const QString& code) { onBarcodeScanned(code); }, m_clock);
    if (!self)
        return true;
    // Tab still moves the focus, so the screen stays usable from the keyboard.
    const bool traversal = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    return handling == BarcodeScanner::Handling::handled && !traversal;
}

void AddActionScreenBase::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_focusTaken)
        return;
    m_focusTaken = true;
    // The first moment the concrete screen's own confirm label can be asked for.
    refreshList();
    m_keyArea->setFocus(Qt::OtherFocusReason);
    // Again after the frame, in case the page transition handed the focus elsewhere.
    QTimer::singleShot(0, m_keyArea, [area = m_keyArea] { area->setFocus(Qt::OtherFocusReason); });
}
