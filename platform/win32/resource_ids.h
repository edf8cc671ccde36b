// The ids of the resources that both Windows programs carry (resources.rc.in), for the code that
// loads them and for the resource compiler.
#pragma once

// The program's icon: the first icon group, which Explorer and the taskbar show.
#define SUDOKU_ICON_ID 1
