#include "shell/programa.h"

int main(int argc, char *argv[])
{
    return EjecutarPrograma(argc, argv);
}
