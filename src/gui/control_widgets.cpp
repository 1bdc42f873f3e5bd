// The widget of each kind of control: how it is made, how its signals become
// the control's user events and how the control's properties are applied to
// it. One small function per kind and step; the table kinds() ties them
// together.
#include <algorithm>
#include <map>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleFactory>
#include <QToolTip>

#include "gui/caption_button.h"
#include "gui/form_view.h"
#include "gui/input_shield.h"
#include "gui/label_widget.h"
#include "gui/painted_widgets.h"
#include "gui/qt_convert.h"
#include "gui/renderer.h"
#include "gui/tab_list_delegate.h"
#include "platform/event_loop.h"
#include "platform/picture_box.h"

namespace le::gui {

namespace {

// Texts of multi-line boxes end their lines with CR LF; Qt's with LF.
QString toQtLines(const std::string& s) { return qs(s).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }
std::string fromQtLines(const QString& s) {
    QString t = s;
    return ss(t.replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
}

void setPalette(QWidget* w, std::initializer_list<std::pair<QPalette::ColorRole, QColor>> all,
                std::initializer_list<std::pair<QPalette::ColorRole, QColor>> enabledOnly) {
    QPalette pal = w->palette();
    for (auto& [role, colour] : all) pal.setColor(role, colour);
    // Text of a disabled control keeps the greyed look of the style.
    for (auto& [role, colour] : enabledOnly) {
        pal.setColor(QPalette::Active, role, colour);
        pal.setColor(QPalette::Inactive, role, colour);
    }
    if (pal != w->palette()) w->setPalette(pal);
}

Qt::Alignment horizontal(int alignment) {
    switch (alignment) {
        case 1: return Qt::AlignRight;
        case 2: return Qt::AlignHCenter;
        default: return Qt::AlignLeft;
    }
}

void setItems(QListWidget* w, std::vector<std::string>& shown, const std::vector<std::string>& items) {
    if (shown == items) return;
    const bool appended =
        items.size() > shown.size() && std::equal(shown.begin(), shown.end(), items.begin());
    if (!appended) w->clear();
    for (std::size_t i = appended ? shown.size() : 0; i < items.size(); ++i) w->addItem(qs(items[i]));
    shown = items;
}

template <class T>
bool takes(const Control& c) {
    return dynamic_cast<const T*>(&c) != nullptr;
}
bool takesSingleLine(const Control& c) {
    auto* t = dynamic_cast<const TextBox*>(&c);
    return t && !t->multiLine();
}
bool takesMultiLine(const Control& c) {
    auto* t = dynamic_cast<const TextBox*>(&c);
    return t && t->multiLine();
}

}  // namespace

const std::vector<FormView::KindOps>& FormView::kinds() {
    static const std::vector<KindOps> table{
        {Kind::Label, takes<Label>, &FormView::createLabel, nullptr, &FormView::applyLabel},
        {Kind::Button, takes<CommandButton>, &FormView::createButton, &FormView::connectClick, &FormView::applyButton},
        {Kind::Check, takes<CheckBox>, &FormView::createCheck, &FormView::connectClick, &FormView::applyCheck},
        {Kind::Option, takes<OptionButton>, &FormView::createOption, &FormView::connectClick, &FormView::applyOption},
        {Kind::Text, takesSingleLine, &FormView::createText, &FormView::connectText, &FormView::applyText},
        {Kind::MultiText, takesMultiLine, &FormView::createMultiText, &FormView::connectMultiText,
         &FormView::applyMultiText},
        {Kind::Combo, takes<ComboBox>, &FormView::createCombo, &FormView::connectCombo, &FormView::applyCombo},
        {Kind::List, takes<ListBox>, &FormView::createList, &FormView::connectList, &FormView::applyList},
        {Kind::Scroll, takes<ScrollBar>, &FormView::createScroll, &FormView::connectScroll, &FormView::applyScroll},
        {Kind::Frame, takes<Frame>, &FormView::createFrame, nullptr, &FormView::applyFrame},
        {Kind::Picture, takes<PictureBox>, &FormView::createPicture, nullptr, &FormView::applyPicture},
        {Kind::Line, takes<Line>, &FormView::createLine, nullptr, &FormView::applyLine},
        {Kind::Shape, takes<Shape>, &FormView::createShape, nullptr, &FormView::applyShape},
    };
    return table;
}

const FormView::KindOps* FormView::opsOf(Kind k) {
    for (const KindOps& ops : kinds())
        if (ops.kind == k) return &ops;
    return nullptr;
}

void FormView::createWidget(Rec& r) {
    Control* c = r.c;
    if (dynamic_cast<MenuItem*>(c)) {
        r.kind = Kind::Menu;
        return;
    }
    for (const KindOps& ops : kinds()) {
        if (!ops.takes(*c)) continue;
        r.kind = ops.kind;
        r.w = (this->*ops.create)(r, window_->client());
        break;
    }
    QWidget* w = r.w;
    if (!w) return;  // timers, serial controls: nothing to show
    w->setObjectName(qs(c->fullName()));
    w->hide();
    byObject_.insert(w, &r);
    w->installEventFilter(this);
    if (const KindOps* ops = opsOf(r.kind); ops && ops->connect) (this->*ops->connect)(r);
}

void FormView::applyRec(Rec& r) {
    r.rev = r.c->revision();
    r.stale = false;
    if (r.kind == Kind::Menu) {
        applyMenuItem(r);
        return;
    }
    if (!r.w) return;
    applyCommon(r);
    if (const KindOps* ops = opsOf(r.kind); ops && ops->apply) (this->*ops->apply)(r);
}

// ---- widgets ----

QWidget* FormView::createLabel(Rec&, QWidget* parent) {
    auto* l = new LabelWidget(parent);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setMargin(0);
    l->setMouseTracking(true);
    return l;
}

QWidget* FormView::createButton(Rec&, QWidget* parent) {
    auto* b = new CaptionButton(parent);
    // Enter is the window's business (focused or default button).
    b->setAutoDefault(false);
    return b;
}

QWidget* FormView::createCheck(Rec&, QWidget* parent) {
    auto* b = new QCheckBox(parent);
    b->setBackgroundRole(QPalette::Window);
    b->setAutoFillBackground(true);
    return b;
}

QWidget* FormView::createOption(Rec&, QWidget* parent) {
    auto* b = new QRadioButton(parent);
    b->setAutoExclusive(false);  // the platform clears the others of the group
    b->setBackgroundRole(QPalette::Window);
    b->setAutoFillBackground(true);
    return b;
}

QWidget* FormView::createText(Rec&, QWidget* parent) { return new QLineEdit(parent); }

QWidget* FormView::createMultiText(Rec&, QWidget* parent) {
    auto* e = new QPlainTextEdit(parent);
    e->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    return e;
}

QWidget* FormView::createList(Rec& r, QWidget* parent) {
    auto* l = new QListWidget(parent);
    r.delegate = new TabListDelegate(l);
    l->setItemDelegate(r.delegate);
    l->setUniformItemSizes(true);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    return l;
}

QWidget* FormView::createCombo(Rec&, QWidget* parent) {
    auto* b = new QComboBox(parent);
    // Return in the edit text selects a matching item and adds none: the
    // list is the program's own.
    b->setInsertPolicy(QComboBox::NoInsert);
    return b;
}

QWidget* FormView::createScroll(Rec& r, QWidget* parent) {
    return new QScrollBar(static_cast<ScrollBar*>(r.c)->vertical() ? Qt::Vertical : Qt::Horizontal, parent);
}

QWidget* FormView::createFrame(Rec&, QWidget* parent) { return new FrameWidget(parent); }
QWidget* FormView::createPicture(Rec&, QWidget* parent) { return new PictureWidget(parent); }
QWidget* FormView::createLine(Rec&, QWidget* parent) { return new LineWidget(parent); }
QWidget* FormView::createShape(Rec&, QWidget* parent) { return new ShapeWidget(parent); }

// ---- signals ----

void FormView::connectClick(Rec& r) {
    // For ticks and options Qt has already changed the state; the control
    // decides, and the widget follows it on the next sync.
    Control* c = r.c;
    connect(static_cast<QAbstractButton*>(r.w), &QAbstractButton::clicked, this,
            [this, c] { deliver(c, [c] { c->userClick(); }); });
}

void FormView::connectText(Rec& r) {
    Control* c = r.c;
    connect(static_cast<QLineEdit*>(r.w), &QLineEdit::textEdited, this, [this, c](const QString& t) {
        deliver(c, [c, t] { static_cast<TextBox*>(c)->setText(ss(t)); });
    });
}

void FormView::connectMultiText(Rec& r) {
    Control* c = r.c;
    auto* e = static_cast<QPlainTextEdit*>(r.w);
    connect(e, &QPlainTextEdit::textChanged, this, [this, c, e] {
        deliver(c, [c, e] { static_cast<TextBox*>(c)->setText(fromQtLines(e->toPlainText())); });
    });
}

void FormView::connectList(Rec& r) {
    Control* c = r.c;
    auto* l = static_cast<QListWidget*>(r.w);
    l->viewport()->installEventFilter(this);
    byObject_.insert(l->viewport(), &r);
    connect(l, &QListWidget::currentRowChanged, this, [this, c](int row) {
        if (row < 0) return;
        deliver(c, [c, row] { static_cast<ListBox*>(c)->userSelect(row); });
    });
    // A click on the item already selected raises Click again.
    connect(l, &QListWidget::clicked, this, [this, c](const QModelIndex& i) {
        Rec* rec = recOf(c);
        if (!rec || i.row() != rec->rowAtPress) return;
        deliver(c, [c, row = i.row()] { static_cast<ListBox*>(c)->userSelect(row); });
    });
    connect(l, &QListWidget::doubleClicked, this, [this, c] { deliver(c, [c] { c->userDblClick(); }); });
}

void FormView::connectCombo(Rec& r) {
    Control* c = r.c;
    auto* b = static_cast<QComboBox*>(r.w);
    connect(b, &QComboBox::activated, this, [this, c, b](int i) {
        deliver(c, [c, b, i] {
            auto* combo = static_cast<ComboBox*>(c);
            if (i < 0 || i >= combo->listCount()) return;  // no item of the program's list
            if (combo->style() != 2) combo->setText(ss(b->itemText(i)));
            combo->userSelect(i);
        });
    });
    connect(b, &QComboBox::editTextChanged, this, [this, c, b](const QString& t) {
        if (!b->lineEdit() || !b->lineEdit()->isModified()) return;
        deliver(c, [c, t] { static_cast<ComboBox*>(c)->setText(ss(t)); });
    });
}

void FormView::connectScroll(Rec& r) {
    Control* c = r.c;
    auto* s = static_cast<QScrollBar*>(r.w);
    connect(s, &QScrollBar::valueChanged, this, [this, c, s](int q) {
        if (!form_) return;
        auto* bar = static_cast<ScrollBar*>(c);
        const int v = bar->min() <= bar->max() ? q : -q;
        if (s->isSliderDown()) deliver(c, [bar, v] { bar->userScroll(v); });
        else deliver(c, [bar, v] {
            if (!bar->takesUserInput()) return;
            EventLoop::HandlerScope scope(EventLoop::current());
            bar->setValue(v);
        });
    });
}

// ---- keys ----

bool FormView::keyPress(Rec* r, QEvent* e) {
    if (r->kind != Kind::Text && r->kind != Kind::MultiText) return false;
    auto* c = static_cast<TextBox*>(r->c);
    auto* ke = static_cast<QKeyEvent*>(e);
    const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
    const bool escape = ke->key() == Qt::Key_Escape;
    // A letter with Alt (a menu's or a button's key) or with the system key
    // is no text: a password box would take a character nobody sees. Alt
    // with Ctrl is AltGr on some keyboards, which types.
    const Qt::KeyboardModifiers mods = ke->modifiers();
    if (!ke->text().isEmpty() && !mods.testFlag(Qt::ControlModifier) &&
        (mods.testFlag(Qt::AltModifier) || mods.testFlag(Qt::MetaModifier)))
        return true;
    // Enter and Escape press the window's default or cancel button when it
    // has one that can be pressed; the text box then gets no key.
    if (enter || escape) {
        CommandButton* b = enter ? form_->defaultButton() : form_->cancelButton();
        if (b && b->visibleOnWindow() && b->enabledOnWindow()) {
            deliver(c, [this, enter] { form_->userKey(enter ? KeyEnter : KeyEscape); });
            return true;
        }
    }
    if (!c->onKeyPress) return false;
    int key = 0;
    if (enter) key = 13;
    else if (ke->key() == Qt::Key_Backspace) key = 8;
    else if (escape) key = 27;
    else if (ke->text().size() == 1 && ke->text()[0].unicode() >= 32 && ke->text()[0].unicode() < 256)
        key = ke->text()[0].unicode();
    if (key == 0) return false;
    const int typed = key;
    deliver(c, [c, &key] {
        if (!c->takesUserInput() || c->locked()) return;
        EventLoop::HandlerScope scope(EventLoop::current());
        c->onKeyPress(key);
    });
    if (!form_ || !recOf(c)) return true;
    if (key == 0) return true;  // the handler cancelled the key
    if (key == typed) return false;
    // The handler put another key in its place.
    if (key >= 32 && key < 256) {
        const QString ch(QChar(static_cast<char16_t>(key)));
        if (r->kind == Kind::Text) static_cast<QLineEdit*>(r->w)->insert(ch);
        else static_cast<QPlainTextEdit*>(r->w)->insertPlainText(ch);
        if (r->kind == Kind::Text) {
            const QString t = static_cast<QLineEdit*>(r->w)->text();
            deliver(c, [c, t] { c->setText(ss(t)); });
        }
    }
    return true;
}

// ---- properties ----

void FormView::applyCanvas(Rec& r) {
    const Canvas& canvas = static_cast<const PictureBox*>(r.c)->canvas();
    if (canvas.revision() == r.canvasRev) return;
    const bool first = r.canvasRev == ~std::uint64_t(0);
    r.canvasRev = canvas.revision();
    const QRect changed = canvas.takeChangedArea();
    // A blank canvas is its back colour, which the widget fills in anyway:
    // its pixels are left unmade.
    static_cast<PictureWidget*>(r.w)->setImage(canvas.blank() ? QImage() : canvas.image(),
                                               first ? std::nullopt : std::optional<QRect>(changed));
}

void FormView::applyCommon(Rec& r) {
    Control* c = r.c;
    QWidget* w = r.w;
    QWidget* parent = parentFor(c->container());
    if (w->parentWidget() != parent || r.container != c->container()) {
        w->setParent(parent);
        r.container = c->container();
        stackDirty_ = true;
    }
    if (r.z != c->zOrder()) {
        r.z = c->zOrder();
        stackDirty_ = true;
    }
    if (r.kind != Kind::Line) {
        const QPoint o = originOf(c->container());
        const int x = px(c->left()), y = px(c->top());
        QRect g(o.x() + x, o.y() + y, std::max(0, px(c->left() + c->width()) - x),
                std::max(0, px(c->top() + c->height()) - y));
        if (r.kind == Kind::Combo) g.setHeight(w->sizeHint().height());
        // A control's size is the form's: fixed, so that a change of its
        // text does not ask its parent for a new layout (a posted event at
        // each change of a reading).
        if (w->minimumSize() != g.size() || w->maximumSize() != g.size()) w->setFixedSize(g.size());
        if (w->geometry() != g) w->setGeometry(g);
    }
    if (r.kind == Kind::Frame || r.kind == Kind::Picture) {
        // A disabled container takes no input for itself or what it holds,
        // but does not grey its controls: each is drawn by its own state.
        InputShield::cover(w, !c->enabled());
    } else if (w->isEnabled() != c->enabled()) {
        w->setEnabled(c->enabled());
    }
    if (r.kind != Kind::Line && r.kind != Kind::Shape) {
        if (r.font != c->font()) {
            r.font = c->font();
            const QFont f = toQFont(c->font());
            if (w->font() != f) w->setFont(f);
        }
        const QString tip = qs(c->toolTipText());
        if (w->toolTip() != tip) {
            w->setToolTip(tip);
            // A tip that changes under the pointer is shown at once.
            if (QToolTip::isVisible() && w->underMouse()) QToolTip::showText(QCursor::pos(), tip, w);
        }
        if (c->mousePointer() != 0) w->setCursor(cursorShape(c->mousePointer()));
        else if (w->testAttribute(Qt::WA_SetCursor)) w->unsetCursor();
    }
    if (w->isHidden() == c->visible()) w->setVisible(c->visible());
}

void FormView::applyLabel(Rec& r) {
    auto* l = static_cast<LabelWidget*>(r.w);
    auto* m = static_cast<Label*>(r.c);
    l->setColours(toQColor(m->backColor()), toQColor(m->foreColor()), m->backStyle() == 1);
    const int frame = m->borderStyle() == 1 ? int(QFrame::WinPanel) | int(QFrame::Sunken) : int(QFrame::NoFrame);
    if (l->frameStyle() != frame) l->setFrameStyle(frame);
    const Qt::Alignment a = horizontal(m->alignment()) | Qt::AlignTop;
    if (l->alignment() != a) l->setAlignment(a);
    if (l->text() != qs(m->caption())) l->setText(qs(m->caption()));
}

void FormView::applyButton(Rec& r) {
    auto* b = static_cast<QPushButton*>(r.w);
    auto* m = static_cast<CommandButton*>(r.c);
    // A standard button shows the button face whatever its back colour.
    const QColor face = m->style() == 1 ? toQColor(m->backColor()) : toQColor(ColorIdle);
    setPalette(b, {{QPalette::Button, face}, {QPalette::Window, face}}, {{QPalette::ButtonText, toQColor(m->foreColor())}});
    // The default button wears the darker frame that says Enter presses it.
    if (b->isDefault() != m->isDefault()) b->setDefault(m->isDefault());
    if (b->text() != qs(m->caption())) b->setText(qs(m->caption()));
}

void FormView::applyCheck(Rec& r) {
    auto* b = static_cast<QCheckBox*>(r.w);
    auto* m = static_cast<CheckBox*>(r.c);
    setPalette(b, {{QPalette::Window, toQColor(m->backColor())}}, {{QPalette::WindowText, toQColor(m->foreColor())}});
    if (b->text() != qs(m->caption())) b->setText(qs(m->caption()));
    const Qt::CheckState s = m->value() == 1 ? Qt::Checked : m->value() == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
    if (b->checkState() != s) {
        QSignalBlocker block(b);
        b->setCheckState(s);
    }
}

void FormView::applyOption(Rec& r) {
    auto* b = static_cast<QRadioButton*>(r.w);
    auto* m = static_cast<OptionButton*>(r.c);
    setPalette(b, {{QPalette::Window, toQColor(m->backColor())}}, {{QPalette::WindowText, toQColor(m->foreColor())}});
    if (b->text() != qs(m->caption())) b->setText(qs(m->caption()));
    if (b->isChecked() != m->value()) {
        QSignalBlocker block(b);
        b->setChecked(m->value());
    }
}

namespace {
// The application's style, but for the character a password box shows for
// each one typed. One per character, for the whole run.
class PasswordStyle : public QProxyStyle {
public:
    PasswordStyle(char shown)
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name())), shown_(static_cast<unsigned char>(shown)) {
        setParent(qApp);
    }
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return shown_;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    int shown_;
};

QStyle* passwordStyle(char shown) {
    // Owned by the application: made anew when an application made after
    // the one that owned it asks (a program that makes more than one).
    static std::map<char, QPointer<PasswordStyle>> styles;
    QPointer<PasswordStyle>& s = styles[shown];
    if (!s) s = new PasswordStyle(shown);
    return s.data();
}

// The password style a box wears, or null when it wears the application's.
QStyle* passwordStyleOf(const QWidget* w) {
    return dynamic_cast<PasswordStyle*>(w->style());
}

// A locked box takes no typing: on the window's default white it shows the
// button face, as a box that is read only does.
QColor textBoxBase(const TextBox& m) {
    return toQColor(m.locked() && m.backColor() == ColorWindow ? ColorIdle : m.backColor());
}
}  // namespace

void FormView::applyText(Rec& r) {
    auto* e = static_cast<QLineEdit*>(r.w);
    auto* m = static_cast<TextBox*>(r.c);
    setPalette(e, {{QPalette::Base, textBoxBase(*m)}}, {{QPalette::Text, toQColor(m->foreColor())}});
    e->setEchoMode(m->passwordChar() ? QLineEdit::Password : QLineEdit::Normal);
    // The box's own password character stands for each one typed.
    QStyle* masked = m->passwordChar() ? passwordStyle(m->passwordChar()) : nullptr;
    if (masked != passwordStyleOf(e)) e->setStyle(masked);
    e->setMaxLength(m->maxLength() > 0 ? m->maxLength() : 32767);
    e->setReadOnly(m->locked());
    e->setAlignment(horizontal(m->alignment()) | Qt::AlignVCenter);
    if (e->text() != qs(m->text())) {
        QSignalBlocker block(e);
        e->setText(qs(m->text()));
    }
    // A selection the program set; the user's own is left alone.
    if (m->selectionRevision() != r.selectionRev) {
        r.selectionRev = m->selectionRevision();
        if (m->selLength() > 0) e->setSelection(m->selStart(), m->selLength());
        else e->setCursorPosition(m->selStart());
    }
}

void FormView::applyMultiText(Rec& r) {
    auto* e = static_cast<QPlainTextEdit*>(r.w);
    auto* m = static_cast<TextBox*>(r.c);
    setPalette(e, {{QPalette::Base, textBoxBase(*m)}}, {{QPalette::Text, toQColor(m->foreColor())}});
    e->setReadOnly(m->locked());
    const QString t = toQtLines(m->text());
    if (e->toPlainText() != t) {
        QSignalBlocker block(e);
        e->setPlainText(t);
        e->moveCursor(QTextCursor::End);
    }
}

void FormView::applyList(Rec& r) {
    auto* l = static_cast<QListWidget*>(r.w);
    auto* m = static_cast<ListBox*>(r.c);
    setPalette(l, {{QPalette::Base, toQColor(m->backColor())}}, {{QPalette::Text, toQColor(m->foreColor())}});
    QSignalBlocker block(l);
    if (r.delegate->tabStops() != m->tabStops()) {
        r.delegate->setTabStops(m->tabStops());
        l->viewport()->update();
    }
    setItems(l, r.items, m->items());
    if (l->currentRow() != m->listIndex()) {
        l->setCurrentRow(m->listIndex());
        if (m->listIndex() < 0) l->clearSelection();
        else l->scrollToItem(l->item(m->listIndex()));
    }
    if (m->topIndex() != r.topIndex) {
        r.topIndex = m->topIndex();
        if (QListWidgetItem* it = l->item(r.topIndex)) l->scrollToItem(it, QAbstractItemView::PositionAtTop);
    }
}

void FormView::applyCombo(Rec& r) {
    auto* b = static_cast<QComboBox*>(r.w);
    auto* m = static_cast<ComboBox*>(r.c);
    setPalette(b, {{QPalette::Base, toQColor(m->backColor())}}, {{QPalette::Text, toQColor(m->foreColor())}});
    QSignalBlocker block(b);
    const bool editable = m->style() != 2;
    if (b->isEditable() != editable) b->setEditable(editable);
    if (r.items != m->items()) {
        b->clear();
        for (const auto& it : m->items()) b->addItem(qs(it));
        r.items = m->items();
    }
    if (b->currentIndex() != m->listIndex()) b->setCurrentIndex(m->listIndex());
    if (editable && b->currentText() != qs(m->text())) b->setEditText(qs(m->text()));
}

void FormView::applyScroll(Rec& r) {
    auto* s = static_cast<QScrollBar*>(r.w);
    auto* m = static_cast<ScrollBar*>(r.c);
    QSignalBlocker block(s);
    // Min above Max: the values run the other way; Qt's range is taken
    // negated so that its arrows move the right way.
    const bool reversed = m->min() > m->max();
    const int lo = reversed ? -m->min() : m->min();
    const int hi = reversed ? -m->max() : m->max();
    s->setRange(lo, hi);
    s->setSingleStep(std::max(1, m->smallChange()));
    s->setPageStep(std::max(1, m->largeChange()));
    const int q = reversed ? -m->value() : m->value();
    if (s->value() != q && !s->isSliderDown()) s->setValue(q);
}

void FormView::applyFrame(Rec& r) {
    auto* g = static_cast<FrameWidget*>(r.w);
    auto* m = static_cast<Frame*>(r.c);
    setPalette(g, {{QPalette::Window, toQColor(m->backColor())}}, {{QPalette::WindowText, toQColor(m->foreColor())}});
    g->setBordered(m->borderStyle() != 0);
    g->setCaptionEnabled(m->enabled());
    g->setCaption(qs(m->caption()));
}

void FormView::applyPicture(Rec& r) {
    auto* p = static_cast<PictureWidget*>(r.w);
    const auto* m = static_cast<const PictureBox*>(r.c);
    setPalette(p, {{QPalette::Window, toQColor(m->backColor())}}, {});
    p->setBorder(m->borderStyle() != 0 ? 2 : 0);
    applyCanvas(r);
}

void FormView::applyLine(Rec& r) {
    auto* l = static_cast<LineWidget*>(r.w);
    auto* m = static_cast<Line*>(r.c);
    const QPoint o = originOf(m->container());
    const QPoint a(px(m->x1()), px(m->y1())), b(px(m->x2()), px(m->y2()));
    const int pen = std::max(1, m->borderWidth());
    const QRect box = QRect(a, b).normalized().adjusted(-pen, -pen, pen, pen).translated(o);
    if (l->geometry() != box) l->setGeometry(box);
    QPen qpen(toQColor(m->borderColor()), m->borderWidth() > 1 ? m->borderWidth() : 0);
    switch (m->borderStyle()) {
        case 2: qpen.setStyle(Qt::DashLine); break;
        case 3: qpen.setStyle(Qt::DotLine); break;
        case 4: qpen.setStyle(Qt::DashDotLine); break;
        case 5: qpen.setStyle(Qt::DashDotDotLine); break;
        default: break;
    }
    const QPoint shift = o - box.topLeft();
    l->setLine(a + shift, b + shift, qpen, m->borderStyle() != 0);
}

void FormView::applyShape(Rec& r) {
    auto* s = static_cast<ShapeWidget*>(r.w);
    auto* m = static_cast<Shape*>(r.c);
    ShapeLook look;
    look.shape = m->shape();
    look.opaque = m->backStyle() == 1;
    look.back = toQColor(m->backColor());
    look.fillStyle = m->fillStyle();
    look.fill = toQColor(m->fillColor());
    look.border = toQColor(m->borderColor());
    look.borderWidth = m->borderWidth();
    s->setLook(look);
}

}  // namespace le::gui
