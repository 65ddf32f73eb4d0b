#pragma once
// WikiLayer: the unit encyclopaedia ("wikiunits"), the red book of the map
// and of the pause window. Two scrolling lists hold the book's entries
// (WikiBook): "units1" the towers, "units2" the creeps, each entry a small
// picture and a name; a tap shows the entry's page on the right: picture,
// name, description, the figures read from the unit files and the level on
// which the player first meets it. Kinds the player has not met yet show a
// dark silhouette and "Not met yet" instead.
//
// Which kinds are met is read while the window is built, from the macros
// NAME + "_enabled" = "yes" its opener sets for every unit of the user data
// "createdunits" (a tower is met when any of its levels is). A window built
// without them shows every entry locked.
//
//   <layer type="wikiunits">
//     <children>
//       <node type="scrollmenu" name="units1" scissorrect="0x0,290x720" gridsize="290x-112" cols="1" .../>
//       <node type="scrollmenu" name="units2" .../>
//       <node type="node" name="page" pos="frame:0.5x0.5"><children>
//         <node type="sprite" name="picture"/> <node type="sprite" name="lock"/>
//         <node type="text" name="title"/>
//         <node type="text" name="text"/> <node type="node" name="figures"/>
//         <node type="text" name="firstseen"/>
//       </children></node>
//     </children>
//     <paramcollection>
//       <entry value="ini/layers/wiki_entry.xml"/>  <row value="ini/layers/wiki_row.xml"/>
//       <rowstep value="50"/>  <picturebox value="240x240"/>  <iconbox value="88x88"/>
//     </paramcollection>
//   </layer>
// An entry (a menu item) has the children "icon", "name", "lock" (shown
// while locked) and "selected" (shown on the entry whose page is open); a
// row has the texts "label" and "value" and is placed "rowstep" below the
// one before it in "figures".
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/LayerExt.h"
#include "dialogs/WikiBook.h"

class WikiLayer : public LayerExt {
public:
    static eng::IntrusivePtr<WikiLayer> create() { return eng::make<WikiLayer>(); }
    bool init() override;
    void onEnter() override;

    // Builds the lists and opens the first page; done on the first entry
    // into a scene, once the layout is read.
    void fill();
    // Opens the page of an entry of the book; false when there is none.
    bool select(const std::string& name);
    const std::string& getSelected() const { return selected_; }
    bool isMet(const std::string& name) const;
    const WikiBook& getBook() const { return book_; }
    // The figures of an entry as the page shows them: label and value
    // texts in the current language.
    std::vector<std::pair<std::string, std::string>> figures(const WikiBook::Entry& entry) const;

    // Builds "ini/layers/wiki_units.xml" as its opener does it: with the
    // macros NAME + "_enabled" of the user data "createdunits" in force and
    // the opener booked for callbacks. Null when the file gives no layer.
    static eng::IntrusivePtr<LayerExt> build(NodeExt* opener);
    // The wheel over a book: it scrolls the list under the pointer.
    static void listenToWheel(eng::Layer* window);
    static void scrollListAt(eng::Node* window, const eng::Vec2& point, float dy);

private:
    void addEntries(const char* list, WikiBook::Kind kind);
    void showPicture(eng::Node* node, const std::string& picture, const std::string& box, bool locked) const;
    void showFigures(const WikiBook::Entry* entry);
    void setLabel(const std::string& path, const std::string& text);
    std::string param(const std::string& name, const std::string& fallback) const;

    WikiBook book_;
    std::set<std::string> met_;
    std::string selected_;
    bool filled_ = false;
};
