#pragma once

namespace vortalis {

class Clipboard;
class DialogHost;
class Platform;

// "Paste ID": the clipboard's text through ParseKeyListingLine into the User
// ID list's edit field and "Target Key ID", focus to the list, and the
// clipboard emptied. True when the fields were set.
bool PasteId(Platform& platform, Clipboard& clipboard, DialogHost& host);

} // namespace vortalis
