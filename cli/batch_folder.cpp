#include "cli/batch_folder.h"

#include "document/exporter_messages.h"

#include <cerrno>
#include <clocale>
#include <cstring>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelvoran {
namespace {

// strerror in the language of the user's LC_MESSAGES, without changing the process's locale
// (number formats and the rest stay as the program expects them).
std::string systemReason(int error)
{
    const locale_t userLocale = ::newlocale(LC_MESSAGES_MASK, "", static_cast<locale_t>(nullptr));
    if (userLocale == static_cast<locale_t>(nullptr))
        return std::strerror(error);
    std::string reason = ::strerror_l(error, userLocale);
    ::freelocale(userLocale);
    return reason;
}

} // namespace

std::optional<std::string> unusableBatchFolder(const std::string& folder)
{
    struct stat st {};
    int error = 0;
    if (folder.empty())
        error = ENOENT;
    else if (::stat(folder.c_str(), &st) != 0)
        error = errno;
    else if (!S_ISDIR(st.st_mode))
        error = ENOTDIR;
    else if (::access(folder.c_str(), W_OK | X_OK) != 0)
        error = errno;
    if (error == 0)
        return std::nullopt;
    return messages::exporter::unusableFolder(folder, systemReason(error));
}

} // namespace pelvoran
