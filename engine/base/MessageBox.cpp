// Message box bookkeeping.
#include "engine/base/MessageBox.h"

#include "engine/base/Log.h"

namespace eng {
namespace {
// Each request is counted and logged before the optional presenter runs, so the count does not
// depend on a window. Null texts become empty strings for both log and presenter.
int g_count = 0;
MessageBoxPresenter g_presenter;
} // namespace

void showMessageBox(const char* message, const char* title)
{
    ++g_count;
    logMessage(LogLevel::Warning, "message box [%s]: %s", title ? title : "", message ? message : "");
    if (g_presenter) g_presenter(message ? message : "", title ? title : "");
}

int messageBoxCount()
{
    return g_count;
}

void resetMessageBoxCount()
{
    g_count = 0;
}

void setMessageBoxPresenter(MessageBoxPresenter presenter)
{
    g_presenter = std::move(presenter);
}

} // namespace eng
