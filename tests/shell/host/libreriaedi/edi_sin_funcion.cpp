// An EDI library of another version: it lacks GenerarFicheroAscii.
extern "C" __attribute__((visibility("default"))) int VersionEdi()
{
    return 9;
}
