/* The customer's share of its company group's net sales of the year, kept on every statistics
   row of the customer and year in every company of the group (the same value on all of them):
   the customer's net sales of the year over the group's companies, times 100, over the net sales
   of the year of all the group's companies; 0 when those are 0. */

SET SQL DIALECT 1;

ALTER TABLE ESTADISTICASCLIENTEMES ADD RANKING_ANUAL_GRUPO TQNIMPORTE;
