#pragma once

class TqnCampo;
namespace data {
class DataSet;
class Field;
}

//! The display descriptor of an amount a dataset shows in another currency than the one it is
//! stored in (its descriptor carries a rate: the grid shows it converted, and so does a listing);
//! null for any other field.
const TqnCampo *ImporteConvertido(const data::DataSet &dataSet, const data::Field *campo);

//! True when some amount of the dataset shows converted.
bool ImportesConvertidos(const data::DataSet &dataSet);
