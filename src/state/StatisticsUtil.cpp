/*
 * Joins the platform and an event name, so "start" goes out as "android_start".
 */
#include "state/StatisticsUtil.h"

#include "host/platform/Analytics.h"

const std::string StatisticsUtil::platform = "android";

void StatisticsUtil::trackEvent(std::string_view eventName) {
    std::string name = platform;
    name += '_';
    name += eventName;
    host::Analytics::instance().send(name);
}
