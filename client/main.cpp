// The velmor program.
#include "client/velmormain.h"

int main(int argc, char** argv)
{
    return velmorMain(argc, argv);
}
