#include "ui/screens/generic/add_action_screen_base.h"

#include "l10n/app_localizations_resolver.h"
#include "navigation/navigation_helper.h"
#include "navigation/section_navigator.h"
#include "ui/components/cards/generic_item_card_list.h"
#include "ui/components/shell/app_title_bar.h"

#include <QApplication>
#include <QHideEvent>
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
    m_list->setItems(0, [this](int index, std::function<void()> onEdit, std::function<void()> onRemove) {
        return buildCardAt(index, std::move(onEdit), std::move(onRemove));
    });
}

AddActionScreenBase::~AddActionScreenBase() {
    if (m_listening)
        qApp->removeEventFilter(this);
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

int AddActionScreenBase::indexOfCard(const QWidget* card) const {
    return m_list->indexOfCard(card);
}

void AddActionScreenBase::cardInserted(int index) {
    m_list->insertItem(index);
}

void AddActionScreenBase::cardChanged(int index) {
    m_list->updateItem(index);
}

void AddActionScreenBase::cardRemoved(int index) {
    m_list->removeItem(index);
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
    auto* target = isKey && watched->isWidgetType() ? static_cast<QWidget*>(watched) : nullptr;
    if (!target || (target != this && !isAncestorOf(target)))
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (target != m_keyArea)
        return takeReaderKey(*key);
    const QPointer<AddActionScreenBase> self(this);
    handOverToScanner(*key);
    if (!self)
        return true;
    // Tab still moves the focus, so the screen stays usable from the keyboard.
    const bool traversal = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    return !traversal && !BarcodeScanner::isModifierKey(static_cast<Qt::Key>(key->key()));
}

bool AddActionScreenBase::takeReaderKey(const QKeyEvent& key) {
    if (key.type() != QEvent::KeyPress || key.isAutoRepeat())
        return false;
    const bool midCode =
        !m_scan.buffer.isEmpty() && m_scan.lastKeyTime && m_clock() - *m_scan.lastKeyTime <= BarcodeScanner::maxKeyGap;
    const bool enter = key.key() == Qt::Key_Return && !key.modifiers().testFlag(Qt::KeypadModifier);
    const bool printable = !key.text().isEmpty() && key.text().at(0).isPrint() &&
                           !key.modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier);
    // A person's Enter or Space presses the control; the same keys in the middle of a read belong to the code.
    if ((enter || key.key() == Qt::Key_Space) && !midCode)
        return false;
    if (!enter && !printable)
        return false;
    handOverToScanner(key);
    return true;
}

void AddActionScreenBase::handOverToScanner(const QKeyEvent& key) {
    BarcodeScanner::handleKeyPress(
        m_scan, barcodeEventOf(key), [this](const QString& code) { onBarcodeScanned(code); }, m_clock);
}

void AddActionScreenBase::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_listening) {
        m_listening = true;
        qApp->installEventFilter(this);
    }
    if (!m_listShown) {
        m_listShown = true;
        // The first moment the concrete screen's own confirm label can be asked for.
        refreshList();
    }
    takeFocusUnlessInside();
    // Again after the frame: the page transition, or the page that closed, may have handed the focus elsewhere.
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            takeFocusUnlessInside();
    });
}

void AddActionScreenBase::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Covered by a form, or gone: the keys are the form's again.
    if (m_listening && !event->spontaneous()) {
        m_listening = false;
        qApp->removeEventFilter(this);
    }
}

void AddActionScreenBase::takeFocusUnlessInside() {
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused != this && isAncestorOf(focused) && focused->isVisible())
        return;
    m_keyArea->setFocus(Qt::OtherFocusReason);
}
