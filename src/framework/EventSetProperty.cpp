/*
 * The attribute name is looked up once, when the parameter is set, and execute applies the value
 * by number or by name.
 */
#include "framework/EventSetProperty.h"

#include "framework/xmlLoader.h"

void EventSetProperty::execute(NodeExt* context) {
    eng::Node* target = getTarget(context);
    if (!target) return;
    // A name outside the property table has number 0 and goes by its text, which is how
    // class-specific attributes reach the target.
    if (property_ != 0) {
        xmlLoader::setProperty(target, property_, value_);
    } else {
        xmlLoader::setProperty(target, propertyName_, value_);
    }
}

void EventSetProperty::setParam(const std::string& name, const std::string& value) {
    if (name == "property") {
        propertyName_ = value;
        property_ = xmlLoader::strToPropertyType(value);
    } else if (name == "value") {
        value_ = value;
    } else {
        EventBase::setParam(name, value);
    }
}

std::string EventSetProperty::getParam(const std::string& name) {
    if (name == "property") return propertyName_;
    if (name == "value") return value_;
    return {};
}
