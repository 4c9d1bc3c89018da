// The pay-table panel's layout and paging.
#include "screen/PayTablePanel.h"

#include "screen/LocalLevelName.h"
#include "widgets/UIFactory.h"
#include "widgets/ZKImage.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/files/FileUtils.h"
#include "engine/input/Menu.h"
#include "engine/render/TextureCache.h"

#include <cstdio>

namespace {

// Shows the pay table one picture at a time by swapping the texture of the panel's background. The
// files themselves decide how many pages there are: hasPage looks for a page's picture, and both
// goPage and refreshArrows rely on it. Paging moves currentPage by one through goPage, which then
// sets the arrows again.
const eng::Vec2 kBackPos{430.f, 11.f};
const eng::Vec2 kPrevPos{250.f, 11.f};
const eng::Vec2 kNextPos{610.f, 11.f};
constexpr eng::Color3B kNoPageColor{110, 110, 110};

const eng::Vec2 kCentre(0.5f, 0.5f);

} // namespace

// Pages count from 0 but files from 1: on level 3, page 0 is "theme/3/pay1.png".
std::string PayTablePanel::pagePicture(int page)
{
    char name[32];
    std::snprintf(name, sizeof name, "pay%d.png", page + 1);
    char path[kLevelNameSize];
    localLevelName(path, name);
    return path;
}

bool PayTablePanel::hasPage(int page)
{
    // Asked before loading: the end of the pages is no missing file.
    return page >= 0 && eng::FileUtils::instance().isFileExist(pagePicture(page));
}

void PayTablePanel::setupRequestView()
{
    setBgAndCloseBtn(pagePicture(0).c_str(), false);
    UIFactory* factory = UIFactory::getInst();
    backButton = factory->createSimpleButton("common/backtogame.png", popMenu, kBackPos, kCentre);
    prevButton = factory->createSimpleButton("common/left.png", popMenu, kPrevPos, kCentre);
    nextButton = factory->createSimpleButton("common/right.png", popMenu, kNextPos, kCentre);
    for (ZKSimpleButton* button : {backButton, prevButton, nextButton}) {
        button->setTarget(this, ENG_MENU_HANDLER(PayTablePanel::onClick));
    }
    prevButton->setDisabledColor(kNoPageColor);
    nextButton->setDisabledColor(kNoPageColor);
    currentPage = 0;
    // Needs both arrows created and currentPage set, as it uses all three unchecked.
    refreshArrows();
}

void PayTablePanel::onClick(eng::Ref* sender)
{
    BasePopView::onClick(sender);
    if (sender == backButton) {
        close();
    } else if (sender == prevButton) {
        goPrePage();
    } else if (sender == nextButton) {
        goNextPage();
    }
}

void PayTablePanel::goPage(int page)
{
    if (!hasPage(page) || !background) return;
    eng::Texture* texture = eng::TextureCache::instance().addImage(pagePicture(page));
    if (!texture) return;
    // The sprite keeps the first page's rectangle: every page has the first one's size.
    background->setTexture(texture);
    // Moved only once the texture is in place, so a page that fails to load leaves the number,
    // picture and arrows as they were.
    currentPage = page;
    refreshArrows();
}

void PayTablePanel::close()
{
    if (!getParent()) return;
    // close() runs inside the click of the panel's own button, and the parent may hold the last
    // reference. The extra one, given to the pool, keeps the panel alive until that call has
    // returned.
    retain();
    autorelease();
    removeFromParent();
}

void PayTablePanel::refreshArrows()
{
    prevButton->setEnabled(hasPage(currentPage - 1));
    nextButton->setEnabled(hasPage(currentPage + 1));
}
