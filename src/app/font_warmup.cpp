#include "app/font_warmup.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

namespace halvo {

FontConfigLoad::FontConfigLoad()
{
    m_thread = std::thread([] { FcInit(); });
}

FontConfigLoad::~FontConfigLoad()
{
    Finish();
}

void FontConfigLoad::Finish()
{
    if (m_thread.joinable())
        m_thread.join();
}

FontDatabaseLoad::FontDatabaseLoad()
{
    m_thread = std::thread([] { QFontDatabase::families(); });
}

FontDatabaseLoad::~FontDatabaseLoad()
{
    if (m_thread.joinable())
        m_thread.join();
}

}  // namespace halvo
