/*
 * Turns an analytics file of one JSON object per line into short strings a test can compare. A
 * line that does not parse, or an event found to lack a field, is left out and fails the running
 * test without stopping it. A file that cannot be opened gives an empty list.
 */
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/io/Json.h"

enum class AnalyticsKind { Views, Events, Both };

// The lines of an analytics file, in order: screen views as their name,
// events as "category|action|label|value".
inline std::vector<std::string> readAnalytics(const std::string& file, AnalyticsKind kind = AnalyticsKind::Both) {
    std::vector<std::string> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        ReadResult<Json> parsed = Json::parse(line);
        if (!parsed) {
            ADD_FAILURE() << "analytics line \"" << line << "\": " << parsed.getError();
            continue;
        }
        const Json& json = parsed.getValue();
        if (const Json* view = json.find("view")) {
            if (kind != AnalyticsKind::Events) out.push_back(view->asString());
            continue;
        }
        // Events are skipped ahead of the field check, so that check runs for Events and Both.
        if (kind == AnalyticsKind::Views) continue;
        const Json* category = json.find("category");
        const Json* action = json.find("action");
        const Json* label = json.find("label");
        const Json* value = json.find("value");
        if (!category || !action || !label || !value) {
            ADD_FAILURE() << "analytics line \"" << line << "\"";
            continue;
        }
        // The cast drops the fraction: a value of 3.0 ends the string as |3, not |3.000000.
        out.push_back(category->asString() + "|" + action->asString() + "|" + label->asString() + "|" +
                      std::to_string(static_cast<int>(value->asNumber())));
    }
    return out;
}
