#pragma once
// The site settings sheet "站点设置" of the site list: the connection page, then the site's own
// options and auto-replies.
#include <QWidget>
#include <string>
#include <vector>

#include "formats/AutoReplyRecord.h"
#include "formats/SiteSettings.h"
#include "sites/ConnectFields.h"

namespace vetra {

class PasswordAsker;

struct SiteSheetValues {
    ConnectFields connection;
    SiteSettings settings;
    AutoReplyList replies;
};

// Modal; on OK `values` holds what the pages say. `password` is the run's appPassword.
bool EditSiteSheet(QWidget *parent, SiteSheetValues &values, const std::vector<std::string> &addressHistory,
                   std::string &password, PasswordAsker *asker);

} // namespace vetra
