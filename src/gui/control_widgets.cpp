// The widget of each kind of control: how it is made, how the control's
// properties are applied to it and how its signals become user events.
#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolTip>

#include "gui/form_view.h"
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

}  // namespace

void FormView::createWidget(Rec& r) {
    Control* c = r.c;
    QWidget* parent = window_->client();
    QWidget* w = nullptr;
    if (dynamic_cast<MenuItem*>(c)) r.kind = Kind::Menu;
    else if (dynamic_cast<Label*>(c)) {
        r.kind = Kind::Label;
        auto* l = new QLabel(parent);
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setMargin(0);
        l->setMouseTracking(true);
        w = l;
    } else if (dynamic_cast<CommandButton*>(c)) {
        r.kind = Kind::Button;
        w = new QPushButton(parent);
    } else if (dynamic_cast<CheckBox*>(c)) {
        r.kind = Kind::Check;
        auto* b = new QCheckBox(parent);
        b->setBackgroundRole(QPalette::Window);
        b->setAutoFillBackground(true);
        w = b;
    } else if (dynamic_cast<OptionButton*>(c)) {
        r.kind = Kind::Option;
        auto* b = new QRadioButton(parent);
        b->setAutoExclusive(false);  // the platform clears the others of the group
        b->setBackgroundRole(QPalette::Window);
        b->setAutoFillBackground(true);
        w = b;
    } else if (auto* t = dynamic_cast<TextBox*>(c)) {
        if (t->multiLine()) {
            r.kind = Kind::MultiText;
            auto* e = new QPlainTextEdit(parent);
            e->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
            w = e;
        } else {
            r.kind = Kind::Text;
            w = new QLineEdit(parent);
        }
    } else if (dynamic_cast<ComboBox*>(c)) {
        r.kind = Kind::Combo;
        w = new QComboBox(parent);
    } else if (dynamic_cast<ListBox*>(c)) {
        r.kind = Kind::List;
        auto* l = new QListWidget(parent);
        r.delegate = new TabListDelegate(l);
        l->setItemDelegate(r.delegate);
        l->setUniformItemSizes(true);
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
        w = l;
    } else if (auto* s = dynamic_cast<ScrollBar*>(c)) {
        r.kind = Kind::Scroll;
        w = new QScrollBar(s->vertical() ? Qt::Vertical : Qt::Horizontal, parent);
    } else if (dynamic_cast<Frame*>(c)) {
        r.kind = Kind::Frame;
        w = new FrameWidget(parent);
    } else if (dynamic_cast<PictureBox*>(c)) {
        r.kind = Kind::Picture;
        w = new PictureWidget(parent);
    } else if (dynamic_cast<Line*>(c)) {
        r.kind = Kind::Line;
        w = new LineWidget(parent);
    } else if (dynamic_cast<Shape*>(c)) {
        r.kind = Kind::Shape;
        w = new ShapeWidget(parent);
    }
    r.w = w;
    if (!w) return;
    w->setObjectName(qs(c->fullName()));
    w->hide();
    byObject_.insert(w, &r);
    w->installEventFilter(this);
    connectSignals(r);
}

void FormView::connectSignals(Rec& r) {
    Control* c = r.c;
    switch (r.kind) {
        case Kind::Button:
            connect(static_cast<QPushButton*>(r.w), &QPushButton::clicked, this, [this, c] { deliver(c, [c] { c->userClick(); }); });
            break;
        case Kind::Check:
        case Kind::Option:
            // Qt has already changed the tick; the control decides, and the
            // widget follows it on the next sync.
            connect(static_cast<QAbstractButton*>(r.w), &QAbstractButton::clicked, this,
                    [this, c] { deliver(c, [c] { c->userClick(); }); });
            break;
        case Kind::Text:
            connect(static_cast<QLineEdit*>(r.w), &QLineEdit::textEdited, this, [this, c](const QString& t) {
                deliver(c, [c, t] { static_cast<TextBox*>(c)->setText(ss(t)); });
            });
            break;
        case Kind::MultiText: {
            auto* e = static_cast<QPlainTextEdit*>(r.w);
            connect(e, &QPlainTextEdit::textChanged, this, [this, c, e] {
                deliver(c, [c, e] { static_cast<TextBox*>(c)->setText(fromQtLines(e->toPlainText())); });
            });
            break;
        }
        case Kind::List: {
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
            break;
        }
        case Kind::Combo: {
            auto* b = static_cast<QComboBox*>(r.w);
            connect(b, &QComboBox::activated, this, [this, c, b](int i) {
                deliver(c, [c, b, i] {
                    auto* combo = static_cast<ComboBox*>(c);
                    if (combo->style() != 2) combo->setText(ss(b->itemText(i)));
                    combo->userSelect(i);
                });
            });
            connect(b, &QComboBox::editTextChanged, this, [this, c, b](const QString& t) {
                if (!b->lineEdit() || !b->lineEdit()->isModified()) return;
                deliver(c, [c, t] { static_cast<ComboBox*>(c)->setText(ss(t)); });
            });
            break;
        }
        case Kind::Scroll: {
            auto* s = static_cast<QScrollBar*>(r.w);
            connect(s, &QScrollBar::valueChanged, this, [this, c, s](int q) {
                if (!form_) return;
                auto* bar = static_cast<ScrollBar*>(c);
                const int v = bar->min() <= bar->max() ? q : -q;
                if (s->isSliderDown()) deliver(c, [bar, v] { bar->userScroll(v); });
                else deliver(c, [bar, v] {
                    if (!bar->enabled()) return;
                    EventLoop::HandlerScope scope(EventLoop::current());
                    bar->setValue(v);
                });
            });
            break;
        }
        default: break;
    }
}

void FormView::applyCanvas(Rec& r) {
    const Canvas& canvas = static_cast<const PictureBox*>(r.c)->canvas();
    if (canvas.revision() == r.canvasRev) return;
    r.canvasRev = canvas.revision();
    static_cast<PictureWidget*>(r.w)->setImage(canvas.image());
}

bool FormView::keyPress(Rec* r, QEvent* e) {
    if (r->kind != Kind::Text && r->kind != Kind::MultiText) return false;
    auto* c = static_cast<TextBox*>(r->c);
    if (!c->onKeyPress) return false;
    auto* ke = static_cast<QKeyEvent*>(e);
    int key = 0;
    if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) key = 13;
    else if (ke->key() == Qt::Key_Backspace) key = 8;
    else if (ke->key() == Qt::Key_Escape) key = 27;
    else if (ke->text().size() == 1 && ke->text()[0].unicode() >= 32 && ke->text()[0].unicode() < 256)
        key = ke->text()[0].unicode();
    if (key == 0) return false;
    const int typed = key;
    deliver(c, [c, &key] {
        if (!c->enabled() || c->locked()) return;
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
        if (w->geometry() != g) w->setGeometry(g);
    }
    if (w->isEnabled() != c->enabled()) w->setEnabled(c->enabled());
    if (r.kind != Kind::Line && r.kind != Kind::Shape) {
        const QFont f = toQFont(c->font());
        if (w->font() != f) w->setFont(f);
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

void FormView::applyKind(Rec& r) {
    Control* c = r.c;
    const QColor back = toQColor(c->backColor());
    const QColor fore = toQColor(c->foreColor());
    switch (r.kind) {
        case Kind::Label: {
            auto* l = static_cast<QLabel*>(r.w);
            auto* m = static_cast<Label*>(c);
            setPalette(l, {{QPalette::Window, back}}, {{QPalette::WindowText, fore}});
            l->setAutoFillBackground(m->backStyle() == 1);
            const int frame = m->borderStyle() == 1 ? int(QFrame::WinPanel) | int(QFrame::Sunken) : int(QFrame::NoFrame);
            if (l->frameStyle() != frame) l->setFrameStyle(frame);
            const Qt::Alignment a = horizontal(m->alignment()) | Qt::AlignTop;
            if (l->alignment() != a) l->setAlignment(a);
            if (l->text() != qs(m->caption())) l->setText(qs(m->caption()));
            break;
        }
        case Kind::Button: {
            auto* b = static_cast<QPushButton*>(r.w);
            auto* m = static_cast<CommandButton*>(c);
            // A standard button shows the button face whatever its back colour.
            const QColor face = m->style() == 1 ? back : toQColor(ColorIdle);
            setPalette(b, {{QPalette::Button, face}, {QPalette::Window, face}}, {{QPalette::ButtonText, fore}});
            if (b->text() != qs(m->caption())) b->setText(qs(m->caption()));
            break;
        }
        case Kind::Check: {
            auto* b = static_cast<QCheckBox*>(r.w);
            auto* m = static_cast<CheckBox*>(c);
            setPalette(b, {{QPalette::Window, back}}, {{QPalette::WindowText, fore}});
            if (b->text() != qs(m->caption())) b->setText(qs(m->caption()));
            const Qt::CheckState s = m->value() == 1 ? Qt::Checked : m->value() == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
            if (b->checkState() != s) {
                QSignalBlocker block(b);
                b->setCheckState(s);
            }
            break;
        }
        case Kind::Option: {
            auto* b = static_cast<QRadioButton*>(r.w);
            auto* m = static_cast<OptionButton*>(c);
            setPalette(b, {{QPalette::Window, back}}, {{QPalette::WindowText, fore}});
            if (b->text() != qs(m->caption())) b->setText(qs(m->caption()));
            if (b->isChecked() != m->value()) {
                QSignalBlocker block(b);
                b->setChecked(m->value());
            }
            break;
        }
        case Kind::Text: {
            auto* e = static_cast<QLineEdit*>(r.w);
            auto* m = static_cast<TextBox*>(c);
            setPalette(e, {{QPalette::Base, back}}, {{QPalette::Text, fore}});
            e->setEchoMode(m->passwordChar() ? QLineEdit::Password : QLineEdit::Normal);
            e->setMaxLength(m->maxLength() > 0 ? m->maxLength() : 32767);
            e->setReadOnly(m->locked());
            e->setAlignment(horizontal(m->alignment()) | Qt::AlignVCenter);
            if (e->text() != qs(m->text())) {
                QSignalBlocker block(e);
                e->setText(qs(m->text()));
            }
            break;
        }
        case Kind::MultiText: {
            auto* e = static_cast<QPlainTextEdit*>(r.w);
            auto* m = static_cast<TextBox*>(c);
            setPalette(e, {{QPalette::Base, back}}, {{QPalette::Text, fore}});
            e->setReadOnly(m->locked());
            const QString t = toQtLines(m->text());
            if (e->toPlainText() != t) {
                QSignalBlocker block(e);
                e->setPlainText(t);
                e->moveCursor(QTextCursor::End);
            }
            break;
        }
        case Kind::List: {
            auto* l = static_cast<QListWidget*>(r.w);
            auto* m = static_cast<ListBox*>(c);
            setPalette(l, {{QPalette::Base, back}}, {{QPalette::Text, fore}});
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
            break;
        }
        case Kind::Combo: {
            auto* b = static_cast<QComboBox*>(r.w);
            auto* m = static_cast<ComboBox*>(c);
            setPalette(b, {{QPalette::Base, back}}, {{QPalette::Text, fore}});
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
            break;
        }
        case Kind::Scroll: {
            auto* s = static_cast<QScrollBar*>(r.w);
            auto* m = static_cast<ScrollBar*>(c);
            QSignalBlocker block(s);
            // Min above Max: the values run the other way; Qt's range is
            // taken negated so that its arrows move the right way.
            const bool reversed = m->min() > m->max();
            const int lo = reversed ? -m->min() : m->min();
            const int hi = reversed ? -m->max() : m->max();
            s->setRange(lo, hi);
            s->setSingleStep(std::max(1, m->smallChange()));
            s->setPageStep(std::max(1, m->largeChange()));
            const int q = reversed ? -m->value() : m->value();
            if (s->value() != q && !s->isSliderDown()) s->setValue(q);
            break;
        }
        case Kind::Frame: {
            auto* g = static_cast<FrameWidget*>(r.w);
            auto* m = static_cast<Frame*>(c);
            setPalette(g, {{QPalette::Window, back}}, {{QPalette::WindowText, fore}});
            g->setBordered(m->borderStyle() != 0);
            g->setCaption(qs(m->caption()));
            break;
        }
        case Kind::Picture: {
            auto* p = static_cast<PictureWidget*>(r.w);
            const auto* m = static_cast<const PictureBox*>(c);
            setPalette(p, {{QPalette::Window, back}}, {});
            p->setBorder(m->borderStyle() != 0 ? 2 : 0);
            r.canvasRev = ~std::uint64_t(0);
            applyCanvas(r);
            break;
        }
        case Kind::Line: {
            auto* l = static_cast<LineWidget*>(r.w);
            auto* m = static_cast<Line*>(c);
            const QPoint o = originOf(c->container());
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
            break;
        }
        case Kind::Shape: {
            auto* s = static_cast<ShapeWidget*>(r.w);
            auto* m = static_cast<Shape*>(c);
            ShapeLook look;
            look.shape = m->shape();
            look.opaque = m->backStyle() == 1;
            look.back = back;
            look.fillStyle = m->fillStyle();
            look.fill = toQColor(m->fillColor());
            look.border = toQColor(m->borderColor());
            look.borderWidth = m->borderWidth();
            s->setLook(look);
            break;
        }
        default: break;
    }
}

}  // namespace le::gui
