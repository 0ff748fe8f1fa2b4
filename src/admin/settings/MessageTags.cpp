/*
 * Supplies the fixed list of placeholders for message templates and the text helpers for showing
 * and inserting them. The list pairs the literal placeholder with a caption; tagCaption settles
 * which caption to show when one may be blank, and insertTag puts a placeholder into a template at
 * the cursor or over a selection. Nothing here replaces placeholders with patient or bill data.
 * The helpers keep no state, and the list is built once and then only read.
 */
#include "admin/settings/MessageTags.h"

namespace drav {

// Returns a reference to one list that lives as long as the program, so callers may hold on to it
// without copying. The order of the entries is the order lists show them in, so a new tag's
// position matters.
const QList<MessageTag> &builtInMessageTags()
{
    // Built on the first call and shared by later ones. The tag is the literal text that goes into
    // a template, with its blanks and letter case, so changing one here does not change templates
    // that already contain the old spelling. Captions cannot be derived from tags:
    // "<<AdmissionAmount>>" is shown as "Submitted Amount" and "<<Patno>>" as "OPD/IPD No". The
    // brackets belong to the tag and keep similar names apart: "<<Amount>>" does not occur inside
    // "<<PaidAmount>>", nor "<<PatientMobileNo>>" inside "<<PatientMobileNoString>>".
    static const QList<MessageTag> tags = {
        {QStringLiteral("<<AdmissionAmount>>"), QStringLiteral("Submitted Amount")},
        {QStringLiteral("<<AdmissionDate>>"), QStringLiteral("Admission Date")},
        {QStringLiteral("<<Amount>>"), QStringLiteral("Bill Amount")},
        {QStringLiteral("<<BalanceAmount>>"), QStringLiteral("Balance Amount")},
        {QStringLiteral("<<Billno>>"), QStringLiteral("Bill No")},
        {QStringLiteral("<<CancelRedundNo>>"), QStringLiteral("Cancel Refund No")},
        {QStringLiteral("<<Concession Amount>>"), QStringLiteral("Concession Amount")},
        {QStringLiteral("<<ConcessionByUser>>"), QStringLiteral("Concession By User")},
        {QStringLiteral("<<Consultant Incharge Name>>"), QStringLiteral("Consultant Incharge Name")},
        {QStringLiteral("<<Consultant Incharge>>"), QStringLiteral("Consultant Incharge Code")},
        {QStringLiteral("<<Credit Note No>>"), QStringLiteral("Credit Note No.")},
        {QStringLiteral("<<DischargeDate>>"), QStringLiteral("Discharge Date")},
        {QStringLiteral("<<DischargeOrderIssueDate>>"), QStringLiteral("Discharge Order Date")},
        {QStringLiteral("<<DischargeTime>>"), QStringLiteral("Discharge Timr")},
        {QStringLiteral("<<ExtensionString>>"), QStringLiteral("Extension No")},
        {QStringLiteral("<<Labno>>"), QStringLiteral("Lab No")},
        {QStringLiteral("<<FloorString>>"), QStringLiteral("Floor String")},
        {QStringLiteral("<<IPDNo>>"), QStringLiteral("IPD No")},
        {QStringLiteral("<<NewClass>>"), QStringLiteral("New Patient Class")},
        {QStringLiteral("<<NewName>>"), QStringLiteral("New Patient Name")},
        {QStringLiteral("<<NewRoomNo>>"), QStringLiteral("New Room No")},
        {QStringLiteral("<<OldName>>"), QStringLiteral("Old Patient Name")},
        {QStringLiteral("<<OPDNo>>"), QStringLiteral("OPD No")},
        {QStringLiteral("<<PaidAmount>>"), QStringLiteral("Paid Amount")},
        {QStringLiteral("<<PanelString>>"), QStringLiteral("Panel String")},
        {QStringLiteral("<<PatientCode>>"), QStringLiteral("Patient Code")},
        {QStringLiteral("<<PatientMobileNoString>>"), QStringLiteral("Patient Mobile No.")},
        {QStringLiteral("<<PatientMobileNo>>"), QStringLiteral("Patient Mobile No. Only")},
        {QStringLiteral("<<PatientName>>"), QStringLiteral("Patient Name")},
        {QStringLiteral("<<Patno>>"), QStringLiteral("OPD/IPD No")},
        {QStringLiteral("<<PreviosClass>>"), QStringLiteral("Previous Patient Class")},
        {QStringLiteral("<<PreviousRoomNo>>"), QStringLiteral("Previous Room No")},
        {QStringLiteral("<<Receipt Amount>>"), QStringLiteral("Receipt Amount")},
        {QStringLiteral("<<Receipt No>>"), QStringLiteral("Receipt No.")},
        {QStringLiteral("<<ReceiptDate>>"), QStringLiteral("Receipt Date")},
        {QStringLiteral("<<Refund Amount>>"), QStringLiteral("Refund Amount")},
        {QStringLiteral("<<Refund No>>"), QStringLiteral("Refund No")},
        {QStringLiteral("<<RefundDate>>"), QStringLiteral("RefundDate")},
        {QStringLiteral("<<Registation No>>"), QStringLiteral("Registation No")},
        {QStringLiteral("<<Remark>>"), QStringLiteral("Remark")},
        {QStringLiteral("<<RoomNo>>"), QStringLiteral("Room No")},
        {QStringLiteral("<<RoomName>>"), QStringLiteral("Room Name")},
        {QStringLiteral("<<RoomtrasferTime>>"), QStringLiteral("Transfer Time")},
        {QStringLiteral("<<User>>"), QStringLiteral("User")},
        {QStringLiteral("<<ExtensionNmberOnly>>"), QStringLiteral("Extension Nmber Only")},
        {QStringLiteral("<<Concession Authority>>"), QStringLiteral("Concession Authority")},
        {QStringLiteral("<<ModifyBy>>"), QStringLiteral("Modify By")},
        {QStringLiteral("<<PRONo>>"), QStringLiteral("PRO Number")},
        {QStringLiteral("<<RoomType>>"), QStringLiteral("Room Type")},
        {QStringLiteral("<<PatientAge>>"), QStringLiteral("Patient Age")},
        {QStringLiteral("<<PayMode>>"), QStringLiteral("Payment Mode")},
        {QStringLiteral("<<TestHead>>"), QStringLiteral("Test Head")},
        {QStringLiteral("<<TestDepartment>>"), QStringLiteral("Test Department")},
        {QStringLiteral("<<EPassword>>"), QStringLiteral("e-Password")},
        {QStringLiteral("<<BillDate>>"), QStringLiteral("Bill Date")},
        {QStringLiteral("<<AgeSex>>"), QStringLiteral("Age/Sex")},
        {QStringLiteral("<<PatientAddress>>"), QStringLiteral("Patient Address")},
        {QStringLiteral("<<Gender>>"), QStringLiteral("Gender")},
        {QStringLiteral("<<Guardian>>"), QStringLiteral("Guardian")},
        {QStringLiteral("<<PrintDate>>"), QStringLiteral("Print Date")},
        {QStringLiteral("<<PrintBy>>"), QStringLiteral("Print By")},
        {QStringLiteral("<<FollowUp>>"), QStringLiteral("Follow Up")},
        {QStringLiteral("<<Diagnosis>>"), QStringLiteral("Diagnosis")},
        {QStringLiteral("<<Speciality>>"), QStringLiteral("Speciality")},
        {QStringLiteral("<<MotherName>>"), QStringLiteral("Mother Name")},
        {QStringLiteral("<<CCNNo>>"), QStringLiteral("Panel CCN No")},
        {QStringLiteral("<<APPROVALNUMBER>>"), QStringLiteral("Panel Approval No.")},
        {QStringLiteral("<<APPROVALAMOUNT>>"), QStringLiteral("Panel Approval Amount")},
        {QStringLiteral("<<AbnormalTestValue>>"), QStringLiteral("Abnormal Test Value")},
        {QStringLiteral("<<CriticalTestValue>>"), QStringLiteral("Critical Test Value")},
        {QStringLiteral("<<LABREPORTURL>>"), QStringLiteral("Lab Report Url")},
    };
    return tags;
}

// A caption of blanks only counts as missing. The fallback is returned as given, without trimming,
// so " Bill No " as caption gives "Bill No" but as fallback keeps its blanks.
QString tagCaption(const QString &caption, const QString &fallback)
{
    return caption.trimmed().isEmpty() ? fallback : caption.trimmed();
}

// Works on a copy and returns it; the text passed in stays as it was. With "Dear X,", start 5,
// length 1 and "<<PatientName>>" the result is "Dear <<PatientName>>," and the caret is 20, which
// is 5 plus the tag's 15 characters. A length of 0 inserts without replacing anything.
QString insertTag(const QString &text, int start, int length, const QString &tag, int *caret)
{
    // A position outside the text is pulled to its nearest end: in a text of 7 characters, start
    // 50 becomes 7 and the tag is appended, while -1 becomes 0.
    start = qBound(0, start, int(text.size()));
    // Has to follow the clamping of start, since the limit is what remains after it. In a text of
    // 12 characters, start 10 with length 5 leaves 2 characters to replace; a negative length
    // becomes 0.
    length = qBound(0, length, int(text.size()) - start);
    // Uses the clamped start, so the caret lies inside the returned text. A null pointer means the
    // caller does not want the position.
    if (caret) *caret = start + int(tag.size());
    return text.left(start) + tag + text.mid(start + length);
}

} // namespace drav
