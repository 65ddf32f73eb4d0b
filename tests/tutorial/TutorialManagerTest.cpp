// The tutorial manager's rules: counts and limits kept in the save across
// restarts, prerequisites, tutorials switched off, the order of run rules,
// closing and opening in one moment, chained tutorials and the file's
// failures.
#include "TutorialTestSupport.h"

TEST_F(TutorialTest, CountsAndLimitsSurviveARestart) {
    tutorials(R"(<twice filename="ini/tutorial/t.xml" count="2"/><once filename="ini/tutorial/t.xml"/>)",
              R"(<go value="twice"/><one value="once"/>)", R"(<stop value="twice"/><stop value="once"/>)");
    layout("t");
    runScene();
    // Each showing counts its opening and its closing.
    EXPECT_TRUE(manager().dispatch("go"));
    EXPECT_EQ(count("twice"), 1);
    EXPECT_TRUE(manager().dispatch("stop"));
    EXPECT_EQ(count("twice"), 2);
    restart();
    EXPECT_TRUE(manager().dispatch("go"));
    EXPECT_TRUE(manager().dispatch("stop"));
    EXPECT_EQ(count("twice"), 4);
    restart();
    EXPECT_FALSE(manager().dispatch("go"));
    EXPECT_EQ(current(), "");

    // Opened but never closed before the game ended: it shows once more.
    EXPECT_TRUE(manager().dispatch("one"));
    restart();
    EXPECT_EQ(count("once"), 1);
    EXPECT_TRUE(manager().dispatch("one"));
    EXPECT_TRUE(manager().dispatch("stop"));
    EXPECT_EQ(count("once"), 3);
    EXPECT_FALSE(manager().dispatch("one"));
}

TEST_F(TutorialTest, AfterIsSatisfiedByAnOpeningAndForcedOnesIgnoreTheSwitch) {
    tutorials(R"(<first filename="ini/tutorial/t.xml"/>
                 <second filename="ini/tutorial/t.xml" after="first"/>
                 <must filename="ini/tutorial/t.xml" forced="yes"/>)",
              R"(<a value="first"/><b value="second"/><m value="must"/>)", R"(<stop value="must"/>)");
    layout("t");
    runScene();
    EXPECT_FALSE(manager().checkOpening("second"));
    EXPECT_FALSE(manager().dispatch("b"));
    EXPECT_TRUE(manager().dispatch("a"));
    EXPECT_TRUE(manager().checkOpening("second"));  // "first" is still open
    restart();
    EXPECT_TRUE(manager().dispatch("b"));
    EXPECT_EQ(current(), "second");
    restart();

    UserData::shared().write("usetutorial", false);
    EXPECT_FALSE(manager().checkOpening("first"));
    EXPECT_TRUE(manager().dispatch("m"));
    EXPECT_TRUE(manager().dispatch("stop"));
    EXPECT_FALSE(manager().dispatch("m"));  // its limit still holds
    EXPECT_FALSE(manager().checkOpening("nosuch"));
}

TEST_F(TutorialTest, TheFirstRunRuleThatPassesWinsAndAnOpenTutorialBlocksTheOthers) {
    tutorials(R"(<locked filename="ini/tutorial/t.xml" after="never"/>
                 <y filename="ini/tutorial/t.xml"/><z filename="ini/tutorial/t.xml"/>)",
              R"(<e value="missing"/><e value="locked"/><e value="y"/><e value="z"/><f value="z"/>)");
    layout("t");
    runScene();
    EXPECT_TRUE(manager().dispatch("e"));
    EXPECT_EQ(current(), "y");
    EXPECT_EQ(count("z"), 0);
    // While "y" is open, a moment that would open "z" opens nothing.
    EXPECT_FALSE(manager().dispatch("f"));
    EXPECT_EQ(current(), "y");
    EXPECT_EQ(count("z"), 0);
    EXPECT_FALSE(manager().dispatch("unknown"));
}

TEST_F(TutorialTest, OneMomentClosesTheOpenTutorialAndOpensTheNextUnlessItNamedOne) {
    tutorials(R"(<a filename="ini/tutorial/t.xml"/><b filename="ini/tutorial/t.xml"/>
                 <c filename="ini/tutorial/chained.xml"/><d filename="ini/tutorial/t.xml"/>
                 <lost filename="ini/tutorial/lost.xml"/><b2 filename="ini/tutorial/t.xml"/>)",
              R"(<ea value="a"/><e value="b"/><ec value="c"/><lostnext value="lost"/><gone value="b2"/>)",
              R"(<e value="a"/><e value="c"/><next value="d"/><gone value="lost"/>)");
    layout("t");
    layout("chained", R"(parent="main" nexttutorial="d")");
    layout("lost", R"(parent="main" nexttutorial="nosuch")");
    runScene();
    ASSERT_TRUE(manager().dispatch("ea"));
    EXPECT_TRUE(manager().dispatch("e"));
    EXPECT_EQ(count("a"), 2);
    EXPECT_EQ(current(), "b");

    // "c" names "d": closing it opens "d", and "e" does not open "b" again.
    restart();
    UserData::shared().write("tutorialb", 0);
    ASSERT_TRUE(manager().dispatch("ec"));
    EXPECT_TRUE(manager().dispatch("e"));
    EXPECT_EQ(current(), "d");
    EXPECT_EQ(count("b"), 0);
    EXPECT_TRUE(manager().dispatch("next"));

    // A next tutorial that does not exist opens nothing, and the moment is
    // not tried again.
    ASSERT_TRUE(manager().dispatch("lostnext"));
    EXPECT_TRUE(manager().dispatch("gone"));
    EXPECT_EQ(current(), "");
    EXPECT_EQ(count("b2"), 0);
}

TEST_F(TutorialTest, ATutorialThatLeftTheStageIsClosedAtTheNextMomentAndCounted) {
    tutorials(R"(<nowhere filename="ini/tutorial/nowhere.xml"/><here filename="ini/tutorial/t.xml"/>)",
              R"(<a value="nowhere"/><b value="here"/>)");
    layout("nowhere", "");
    layout("t");
    runScene();
    ASSERT_TRUE(manager().dispatch("a"));
    // The same call closes the lost one and opens the next.
    EXPECT_TRUE(manager().dispatch("b"));
    EXPECT_EQ(count("nowhere"), 2);
    EXPECT_EQ(current(), "here");
    // Leaving the screen closes it at the next moment, with no rule at all.
    eng::Director::getInstance().replaceScene(SmartScene::create(eng::Layer::create()));
    frames(2);
    EXPECT_TRUE(manager().dispatch("whatever"));
    EXPECT_EQ(count("here"), 2);
    EXPECT_EQ(current(), "");
}

TEST_F(TutorialTest, TheListSkipsWhatIsNotDispatchedAndKeepsTheLastOfAName) {
    xmlLoader::macros::set("IS_DEMO", "no");
    tutorials(R"(<a filename="ini/tutorial/old.xml"/><a filename="ini/tutorial/t.xml" count="3"/>
                 <demo filename="ini/tutorial/t.xml" dispatched="##IS_DEMO##"/>
                 <huge filename="ini/tutorial/t.xml" count="2000000000"/>)",
              R"(<e value="demo"/><e value="a"/>)");
    layout("t");
    runScene();
    const auto& list = manager().getTutorials();
    EXPECT_EQ(list.count("demo"), 0u);
    ASSERT_EQ(list.count("a"), 1u);
    EXPECT_EQ(list.at("a").filename, "ini/tutorial/t.xml");
    EXPECT_EQ(list.at("a").limit, 6);
    EXPECT_EQ(list.at("huge").limit, INT32_MAX);
    EXPECT_TRUE(manager().dispatch("e"));
    EXPECT_EQ(current(), "a");
}

TEST_F(TutorialTest, AMissingOrBrokenFileOpensNothing) {
    runScene();
    EXPECT_FALSE(manager().dispatch("level_start"));
    EXPECT_TRUE(manager().getTutorials().empty());
    restart();
    put("ini/tutorial/tutorials.xml", "<tutorials><data><list><a filename=");
    EXPECT_FALSE(manager().dispatch("level_start"));
    EXPECT_TRUE(manager().getRunRules().empty());
}

TEST_F(TutorialTest, RecreateAndClearedProgressCloseTheOpenTutorial) {
    tutorials(R"(<a filename="ini/tutorial/t.xml"/><b filename="ini/tutorial/t.xml"/>)", R"(<e value="a"/><f value="b"/>)");
    layout("t");
    runScene();
    ASSERT_TRUE(manager().dispatch("e"));
    manager().recreate();
    EXPECT_EQ(current(), "");
    EXPECT_EQ(count("a"), 2);  // a complete showing
    EXPECT_FALSE(manager().dispatch("e"));
    EXPECT_EQ(manager().getTutorials().size(), 2u);

    // Clearing the progress starts the lessons again from nothing.
    ASSERT_TRUE(manager().dispatch("f"));
    UserData::shared().clear();
    EXPECT_EQ(current(), "");
    EXPECT_EQ(count("a"), 0);
    EXPECT_EQ(count("b"), 0);
    EXPECT_TRUE(manager().dispatch("f"));
}
