#include "output/PictureSize.h"

#include "output/PictureName.h"
#include "system/IntText.h"

namespace gyr {

PictureSize PictureSizeOf(std::string_view itemText)
{
    PictureSize size;
    size.width = StrToInt(SplitPart(itemText, "*", "-"));
    size.height = StrToInt(SplitPart(itemText, "*", "+"));
    return size;
}

} // namespace gyr
