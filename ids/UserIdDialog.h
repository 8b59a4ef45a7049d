#pragma once
// "UserIdDlg": keeps the ID list and picks the target and own IDs for an
// operation. Add and Delete change the list at once; OK hands the four texts
// over in the IdSelection, Cancel only sets its flag.

#include "ids/IdDialogMode.h"
#include "ids/IdRecord.h"
#include "ids/RunUserIdDialog.h"
#include "ui/Dialog.h"

#include <optional>

namespace vortalis {

class UserIdDialog : public Dialog {
public:
    UserIdDialog(const UserIdDialogContext& context, WindowHandle parent, IdDialogMode mode);

    void SetupWindow(DialogHost& host) override;
    void Command(DialogHost& host, int id, int notification) override;

private:
    bool ownGroupEnabled() const { return m_mode != IdDialogMode::TargetOnly; }
    void fillList(DialogHost& host);
    void showFirstRecordsKeyId(DialogHost& host);
    void showKeyId(DialogHost& host, const IdRecord* from);
    void showCount(DialogHost& host);
    void chooseItem(DialogHost& host);
    void editUserId(DialogHost& host);
    void keepKeyIdOnlyIfWanted(DialogHost& host);
    void addId(DialogHost& host);
    void deleteId(DialogHost& host);
    void pasteId(DialogHost& host);
    void accept(DialogHost& host);

    UserIdDialogContext m_context;
    IdDialogMode m_mode;
    // The record whose Key ID the dialog last put into "Target Key ID".
    std::optional<IdRecord> m_keyIdFrom;
};

} // namespace vortalis
