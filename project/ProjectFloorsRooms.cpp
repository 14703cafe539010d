// Floors and rooms of the building-data pages: the count boxes, the room
// dimensions and the room type and wall class choices.

#include "project/ProjectUnit.h"

#include "data/DBUnit.h"
#include "data/Globals.h"
#include "data/Messages.h"
#include "data/widgets/DBControls.h"
#include "data/widgets/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>

#include <cmath>
#include <stdexcept>

namespace {

/// The count a box asks for; nullopt for an empty text. A text that is not a
/// whole number, or a negative one, is refused before any row changes.
std::optional<int> requestedCount(const QComboBox *box, const QString &what)
{
    // Surrounding blanks are dropped first, so a text of blanks counts as empty and not as a wrong
    // number.
    const QString text = box->currentText().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid whole number").arg(text));
    // Zero passes this check; both callers treat it like an empty text and change nothing, so
    // typing 0 does not delete every row.
    if (n < 0)
        throw std::runtime_error(
            QStringLiteral("The number of %1 cannot be negative.").arg(what).toStdString());
    return n;
}

bool confirmDeletion(QWidget *parent, int d, const QString &suffix)
{
    return msgbox::ask(parent, Messages::DeleteLastPrefix() + QString::number(d) + suffix,
                       {.title = msgbox::titleConfirm(), .objectName = QStringLiteral("DeleteQuestion"),
                        .icon = msgbox::Icon::Warning});
}

/// Deletes the d rows with the highest ID (the rows are in ID order), never more than there are.
void deleteLast(TTable *t, int d)
{
    // Goes to the last row again on each pass, because a deletion leaves the cursor on another
    // row. The isEmpty test ends the loop early when d is larger than the table.
    for (int k = 0; k < d && !t->isEmpty(); ++k) {
        t->last();
        t->deleteRecord();
    }
}

double valueOf(TTable *t, const char *field) { return t->fieldByName(QLatin1String(field))->asFloat(); }

// The values rememberDimensions keeps for a refused entry. VOL is missing because it is calculated
// and cannot be entered.
const char *const kDimensionFields[] = {"X", "Y", "Z", "AREA"};

} // namespace

void TProjectForm::ComboBox2Change() { floorCountChange(m_pages[0].floorCount); }
void TProjectForm::ComboBox4Change() { floorCountChange(m_pages[1].floorCount); }
void TProjectForm::ComboBox6Change() { floorCountChange(m_pages[2].floorCount); }
void TProjectForm::ComboBox3Change() { roomCountChange(m_pages[0].roomCount, KindHome); }
void TProjectForm::ComboBox5Change() { roomCountChange(m_pages[1].roomCount, KindOffice); }
void TProjectForm::ComboBox7Change() { roomCountChange(m_pages[2].roomCount, KindIndustry); }

// Makes the number of floors match the box by adding at the end or, after a question, deleting
// from the end. Existing floors in between keep their data.
void TProjectForm::floorCountChange(QComboBox *box)
{
    const std::optional<int> n = requestedCount(box, QStringLiteral("floors"));
    TTable *floors = DM1->BuildingMaster;
    if (!n || *n == 0 || !floors->active())
        return;
    const int c = floors->recordCount();
    if (*n == c)
        return;
    if (c < *n) {
        // With c = 3 floors and 5 asked for, k runs from 1 to 2 and adds "Floor 4" and "Floor 5".
        // Each row is posted before the next is appended.
        for (int k = 1; k <= *n - c; ++k) {
            floors->append();
            floors->fieldByName(QStringLiteral("Floor"))->setAsString(QStringLiteral("Floor ") +
                                                                       QString::number(c + k));
            floors->post();
        }
        return;
    }
    const int d = c - *n;
    if (confirmDeletion(this, d, Messages::DeleteFloorsSuffix()))
        deleteLast(floors, d);
}

// Works like floorCountChange for the rooms, with two additions: a floor has to exist, and new
// rooms start with the default type of the page's kind.
void TProjectForm::roomCountChange(QComboBox *box, const QString &kind)
{
    const std::optional<int> n = requestedCount(box, QStringLiteral("rooms"));
    TTable *floors = DM1->BuildingMaster;
    TTable *rooms = DM1->BuildingSlave;
    if (!n || *n == 0 || !rooms->active())
        return;
    // a floor being typed gets its ID first, so that new rooms belong to it
    if (floors->active())
        floors->checkBrowseMode();
    // Counted only after the pending floor is settled, so the comparison and the numbering of new
    // rooms start from the state after that save.
    const int c = rooms->recordCount();
    if (*n == c)
        return;
    if (!floors->active() || floors->isEmpty()) {
        msgbox::tell(this, tr("Please add a floor first: rooms belong to a floor."),
                     {.title = msgbox::titleInformation()});
        return;
    }
    if (c < *n) {
        // Without a default type for the kind, rooms are still added but get only their name. With
        // one, text and norm are stored together, as are the first wall class and its coefficient,
        // so WallClasses must not be empty.
        const std::optional<RoomType> type = DefaultRoomType(kind);
        for (int k = 1; k <= *n - c; ++k) {
            rooms->append();
            rooms->fieldByName(QStringLiteral("Room"))->setAsString(QStringLiteral("Room ") + QString::number(c + k));
            if (type) {
                rooms->fieldByName(QStringLiteral("Type_Room"))->setAsString(type->text);
                rooms->fieldByName(QStringLiteral("Luxs"))->setAsFloat(type->norm);
                rooms->fieldByName(QStringLiteral("WallColor"))->setAsString(WallClasses().at(0).text);
                rooms->fieldByName(QStringLiteral("WallColorK"))->setAsFloat(WallClasses().at(0).coefficient);
            }
            rooms->post();
        }
        return;
    }
    const int d = c - *n;
    if (confirmDeletion(this, d, Messages::DeleteRoomsSuffix()))
        deleteLast(rooms, d);
}

void TProjectForm::DBGrid2Enter() { postPendingFloor(); }

// Saves a floor still being edited before work on its rooms begins; a floor merely being browsed
// is left untouched.
void TProjectForm::postPendingFloor()
{
    TTable *floors = DM1->BuildingMaster;
    if (floors->active() && floors->editing())
        floors->post();
}

void TProjectForm::updateRoomControls()
{
    // a room row takes its FloorID from the current floor: without one it
    // would be saved with none and never listed again
    TTable *floors = DM1 ? DM1->BuildingMaster : nullptr;
    const bool hasFloor = floors && floors->active() && floors->viewRowCount() > 0;
    // All pages are switched, not just the visible one, because they show the same floor table.
    for (const TBuildingPage &p : m_pages)
        for (QWidget *w : p.roomControls)
            if (w)
                w->setEnabled(hasFloor);
}

// Takes a snapshot of the current room's sides and area, which the exit handlers put back when an
// entry is refused. It is cleared first, so values of an earlier room cannot be restored into
// another one.
void TProjectForm::rememberDimensions()
{
    m_enteredDimensions.clear();
    TTable *rooms = DM1 ? DM1->BuildingSlave : nullptr;
    if (!rooms || !rooms->active() || rooms->isEmpty())
        return;
    for (const char *f : kDimensionFields)
        m_enteredDimensions.insert(QLatin1String(f), rooms->fieldByName(QLatin1String(f))->value());
}

void TProjectForm::DBEdit5Exit()
{
    TTable *rooms = DM1->BuildingSlave;
    if (!rooms->active())
        return;
    rooms->edit();
    // a negative side is refused: the field gets back the value it had when
    // the control was entered, and nothing is computed from it
    QStringList refused;
    // All three sides are checked before the throw, so several negative entries are put back in
    // one go. Sides of 4, 5 and 2.5 pass and give AREA 20 and VOL 50.
    for (const char *f : {"X", "Y", "Z"}) {
        TField *field = rooms->fieldByName(QLatin1String(f));
        if (field->asFloat() < 0) {
            field->setValue(m_enteredDimensions.value(QLatin1String(f)));
            refused << QLatin1String(f);
        }
    }
    if (!refused.isEmpty())
        throw std::runtime_error("Width, length and height cannot be negative.");
    const double x = valueOf(rooms, "X"), y = valueOf(rooms, "Y"), z = valueOf(rooms, "Z");
    rooms->fieldByName(QStringLiteral("AREA"))->setAsFloat(x * y);
    rooms->fieldByName(QStringLiteral("VOL"))->setAsFloat(x * y * z);
}

void TProjectForm::DBEdit7Exit()
{
    TTable *rooms = DM1->BuildingSlave;
    if (!rooms->active())
        return;
    rooms->edit();
    TField *area = rooms->fieldByName(QStringLiteral("AREA"));
    if (area->asFloat() < 0) {
        area->setValue(m_enteredDimensions.value(QStringLiteral("AREA")));
        throw std::runtime_error("The area cannot be negative.");
    }
    // Only the area is known here, so the room is taken as a square: an area of 20.25 sets X and Y
    // to 4.5. The negative check above must come first, since the root of a negative number is not
    // a number.
    const double side = std::sqrt(area->asFloat());
    rooms->fieldByName(QStringLiteral("X"))->setAsFloat(side);
    rooms->fieldByName(QStringLiteral("Y"))->setAsFloat(side);
}

// Either the area or the two sides can be entered, never both, since each is calculated from the
// other. A field disabled here stays so when updateRoomControls enables the container around it.
void TProjectForm::manualAreaClick(const TBuildingPage &p)
{
    const bool manual = p.manualArea->isChecked();
    p.area->setEnabled(manual);
    p.width->setEnabled(!manual);
    p.length->setEnabled(!manual);
}

void TProjectForm::CheckBox1Click() { manualAreaClick(m_pages[0]); }
void TProjectForm::CheckBox2Click() { manualAreaClick(m_pages[1]); }
void TProjectForm::CheckBox3Click() { manualAreaClick(m_pages[2]); }

void TProjectForm::roomTypeChange(const TBuildingPage &p)
{
    TTable *rooms = DM1->BuildingSlave;
    rooms->edit();
    // A text that is not in the page's list leaves the stored norm as it was.
    if (const std::optional<double> norm = NormOf(*p.roomTypes, p.roomType->currentText()))
        rooms->fieldByName(QStringLiteral("Luxs"))->setAsFloat(*norm);
}

void TProjectForm::wallClassChange(const TBuildingPage &p)
{
    TTable *rooms = DM1->BuildingSlave;
    rooms->edit();
    // The coefficient follows the chosen text; an unknown text leaves the old one in place.
    if (const std::optional<double> k = WallCoefficientOf(p.wall->currentText()))
        rooms->fieldByName(QStringLiteral("WallColorK"))->setAsFloat(*k);
}

void TProjectForm::DBComboBox2Change() { roomTypeChange(m_pages[0]); }
void TProjectForm::DBComboBox5Change() { roomTypeChange(m_pages[1]); }
void TProjectForm::DBComboBox8Change() { roomTypeChange(m_pages[2]); }
void TProjectForm::DBComboBox3Change() { wallClassChange(m_pages[0]); }
void TProjectForm::DBComboBox6Change() { wallClassChange(m_pages[1]); }
void TProjectForm::DBComboBox9Change() { wallClassChange(m_pages[2]); }
