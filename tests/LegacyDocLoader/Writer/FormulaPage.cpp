/*
 * Builds the objects from the inside out and copies them into their parents, so each must be
 * complete before it is added. The ids and row counts set here are what the formula texts further
 * down refer to, and the two have to be changed together.
 */
#include "FormulaPage.h"

namespace legacy_writer {

Document FormulaPageDocument()
{
    Object group(1);
    group.paint.id = 1;
    group.paint.width = Cell(400.0);
    group.paint.height = Cell(200.0);
    // The pin is half of width and height, which puts it in the middle of the group; the lone
    // shape does the same in x with 150 of 300.
    group.paint.pinX = Cell(200.0);
    group.paint.pinY = Cell(100.0);
    group.paint.originX = Cell(1000.0);
    group.paint.originY = Cell(500.0);

    Object rich = Shape(2, "Hello");
    rich.paint.originX = Cell(200.0);
    rich.paint.originY = Cell(100.0);
    rich.paint.connectDots = 2;
    rich.paint.controlDots = 2;
    rich.paint.variables = 1;
    rich.paint.actions = 1;
    // Shape already supplies one section, so this rectangle is the second.
    rich.sections.push_back(Rectangle(20, 10));

    Object plain = Shape(3, "");
    // The children are copied here; later changes to rich or plain would not reach the group.
    group.children = {rich, plain};

    Object lone = Shape(4, "Lone");
    lone.paint.originX = Cell(300.0);
    lone.paint.originY = Cell(300.0);
    lone.paint.width = Cell(300.0);
    lone.paint.pinX = Cell(150.0);

    Document document;
    document.version = 37;
    // Valid only until the second page is appended, as push_back may move the pages.
    Page& page = document.pages.front();
    page.name = "Sheet One";
    page.counter = 10;
    page.root.paint.pinX = Cell(0.0);
    page.root.paint.pinY = Cell(0.0);
    page.root.children = {group, lone};
    Page second;
    second.name = "Second";
    document.pages.push_back(second);
    return document;
}

std::vector<std::string> FormulaSeedTexts()
{
    // Well-formed formulas stand next to odd ones such as "3xyz" and "1/0". Texts with ObjID2 and
    // ObjID4 address the rich and the lone shape by id, the latter also in lower case. Some hide a
    // division by zero in an argument, as in "_if(1;2;1/0)", and "WIDTH * 0,5" has a decimal
    // comma, which is why arguments are separated by semicolons.
    return {
        "WIDTH * 0,5", "\"Mixed Case Text\"", "10mm", "90deg", "5 in", "3xyz", "1-2-3", "8/4/2", "2*3+4",
        "1<2<3", "Geometry1.X2", "Geometry1.Visible", "Geometry0.X1", "Geometry1.Id", "Child0.Width",
        "Parent.Width", "_max(1;2;3)", "_sin", "_pi(anything)", "_textleft(\"a;b\";1)", "ObjID4.Width+1",
        "objid4.width", "1=1.000001", "1<1.000001", "2>=2.000001", "1/0", "5-\"abc\"", "\"xy\"+\"zw\"",
        "\"3\"+4", "_fabs(0)", "_abs(0)", "_round(2.5;0)", "_round(-2.5;0)", "_round(1234;-2)", "_cut(-2.7;0)",
        "_floor(2.9999999999)", "_floor(-0.5)", "_mod(-7;3)", "_mod(7;0)", "_pow(0;-1)", "_pow(-8;1/3)",
        "_pow(2;10)", "_and(0;1/0)", "_if(1;2;1/0)", "_valtotext(2.5)", "_valtotext(-0.0000001)",
        "_max(\"ab\";\"abcde\")", "_gravity(4;0;3)", "_centerx()+1", "_ellipse_angle(1;2;3;4)+1",
        "_HYP(EndX-BeginX;EndY-BeginY)", "FlipX*_PI()+_ATAN2(EndY-BeginY;EndX-BeginX)",
        "ObjID2._WorldX(ObjID2.Controls.X2;ObjID2.Controls.Y2)", "Width*0.5", "(BeginX+EndX)/2",
        "=_pagewidth()/2", "_scale()", "_pagename()", "Char.Size1*2", "Para.HAlign1", "Connect.X2",
        "Variables.Y1", "Actions.Menu1", "Item.X4", "TheText", "_ang360(1e300)", "_rand()", "a+b*-c",
        "_textright(TheText;2)", "_worldy(0;0)", "_localx(_worldx(5;6);_worldy(5;6))",
    };
}

}  // namespace legacy_writer
